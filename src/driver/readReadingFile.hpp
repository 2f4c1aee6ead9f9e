#pragma once
#include "driver/runSettings.hpp"

namespace solbound {

/// What the frequencies of a reading file are kept for.
enum class FrequencyUse {
  kNamesFiles,  // ME.ME: they head the summary lines and name the per-point files
  kCompared,    // a standard's: only compared with ME.ME's
};

/// Reads points 1..pointCount of the reading file `fileName` (two lines per point: a value line
/// with frequency, dB and degrees, then a line without values) into `readings`, and the
/// frequencies into `frequencies` when it is not null. With pointCount 0 or less the file is
/// only opened. Raises InputFailure when the file is missing, ends early or holds a value that
/// is not a number, or, for frequencies that name files, a frequency that cannot name them.
void readReadingFile(const char* fileName, int pointCount, ReadingArray& readings,
                     PointArray* frequencies, FrequencyUse use = FrequencyUse::kNamesFiles);

}  // namespace solbound
