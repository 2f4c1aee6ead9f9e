#pragma once
#include "common/runSettings.hpp"
#include "common/sensitivitySet.hpp"

namespace solbound {

/// Reads SH.SC, OP.OC, LD.LD and ME.ME again as text and gives, for points 1..pointCount, the
/// eight display-resolution half-widths 10^e * resolutionFactor of the dB value (exponent e in
/// characters 18-19 of the value line) and of the degree value (characters 28-29). Each pair of
/// fields goes through the scratch file TEMP.TXT in the working directory. Raises InputFailure
/// when a file is missing, ends before line 2*pointCount or a field is not a number, and
/// OutputFailure when TEMP.TXT cannot be written.
HalfWidthArray deriveResolutionHalfWidths(int pointCount, float resolutionFactor);

}  // namespace solbound
