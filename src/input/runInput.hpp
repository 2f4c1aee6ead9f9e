#pragma once
// Everything a run reads before it evaluates its first point.

#include "common/limits.hpp"
#include "common/oneBased.hpp"
#include "common/pointReadings.hpp"
#include "common/runSettings.hpp"
#include "files/runFolder.hpp"
#include "input/deriveResolutionHalfWidths.hpp"

namespace solbound {

/// The inputs of a run, points 1..settings.pointCount.
struct RunInput {
  RunSettings settings;
  PointArray frequencies;  // of ME.ME: they name the per-point files
  PointArray shortFrequencies, openFrequencies, loadFrequencies;  // compared with ME.ME's only
  OneBased<PointReadings, kMaxFrequencyPoints> readings;
  OneBased<PointReadingValues, kMaxFrequencyPoints> readingValues;  // the same, as read
  HalfWidthArray halfWidths;
  ScratchLine scratchLine;  // what TEMP.TXT is to hold after the run
};

/// Reads INPUT.TXT, the reading files SH.SC, OP.OC, LD.LD and ME.ME and their display
/// resolutions from the run folder, each file once. Raises InputFailure when an input cannot be
/// read; also, before any reading file is opened, for a result mode other than 0 and 1, more
/// than kMaxFrequencyPoints points or a negative load reflection radius.
RunInput readRunInput(const RunFolder& folder);

}  // namespace solbound
