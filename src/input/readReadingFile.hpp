#pragma once
#include "common/runSettings.hpp"

namespace solbound {

/// Reads points 1..pointCount of the reading file `fileName` (two lines per point: a value line
/// with frequency, dB and degrees, then a line without values) into `readings`, and the
/// frequencies into `frequencies` when it is not null (ME.ME). With pointCount 0 or less the file
/// is only opened. Raises InputFailure when the file is missing, ends early or holds a value that
/// is not a number.
void readReadingFile(const char* fileName, int pointCount, ReadingArray& readings,
                     PointArray* frequencies);

}  // namespace solbound
