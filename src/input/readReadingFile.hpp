#pragma once
#include <string_view>

#include "common/pointReadings.hpp"

namespace solbound {

/// What a reading file holds, points 1..pointCount.
struct ReadingFile {
  ReadingArray readings;
  OneBased<ReadingValue, kMaxFrequencyPoints> values;  // the dB and degree values' decimal text
  PointArray frequencies;
};

/// Whether a file's frequencies name the per-point files (those of ME.ME) and so must be able to.
enum class FrequencyUse {
  kNamesFiles,  // ME.ME: they head the summary lines and name the per-point files
  kCompared,    // a standard's: only compared with ME.ME's
};

/// Reads points 1..pointCount of the reading file `fileName` from its text (two lines per
/// point: a value line with frequency, dB and degrees, then a line without values). Raises
/// InputFailure when the text ends early or holds a value that is not a number, and with
/// kNamesFiles when a frequency cannot name a point's files.
ReadingFile readReadingFile(const char* fileName, std::string_view text, int pointCount,
                            FrequencyUse use);

}  // namespace solbound
