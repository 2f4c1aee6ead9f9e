#pragma once
// Everything a run reads before it evaluates its first point.

#include <optional>

#include "common/limits.hpp"
#include "common/oneBased.hpp"
#include "common/runSettings.hpp"
#include "input/deriveResolutionHalfWidths.hpp"

namespace solbound {

/// The inputs of a run, points 1..settings.pointCount.
struct RunInput {
  RunSettings settings;
  PointArray frequencies;  // of ME.ME: they name the per-point files
  OneBased<PointReadings, kMaxFrequencyPoints> readings;
  HalfWidthArray halfWidths;
  ScratchLine scratchLine;  // what TEMP.TXT is to hold after the run
};

/// Reads INPUT.TXT, the reading files SH.SC, OP.OC, LD.LD and ME.ME and their display
/// resolutions from the working directory. Nothing when the result mode is neither 0 nor 1: the
/// run then ends silently, without reading further. Raises InputFailure when an input cannot be
/// read or holds more than kMaxFrequencyPoints points.
std::optional<RunInput> readRunInput();

}  // namespace solbound
