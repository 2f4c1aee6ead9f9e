#pragma once
#include <array>

#include "common/pointReadings.hpp"
#include "common/runSettings.hpp"
#include "files/scratchFile.hpp"

namespace solbound {

/// The display-resolution half-widths of every point, and the scratch line of the last value
/// line read (point pointCount of ME.ME), which the run writes to TEMP.TXT.
struct ResolutionHalfWidths {
  HalfWidthArray halfWidths;
  ScratchLine scratchLine;
};

/// The texts of the four reading files, in the order their half-widths are read.
struct ReadingTexts {
  std::string_view shortFile, openFile, loadFile, deviceFile;
};

/// From the texts of SH.SC, OP.OC, LD.LD and ME.ME, in this order, gives for points 1..pointCount
/// the eight display-resolution half-widths 10^e * resolutionFactor of the dB value (exponent e in
/// characters 18-19 of the value line) and of the degree value (characters 28-29). Each pair of
/// fields is read as the scratch line TEMP.TXT would hold, in memory. Raises InputFailure when a
/// text ends before line 2*pointCount or a field is not a number.
ResolutionHalfWidths deriveResolutionHalfWidths(const ReadingTexts& texts, int pointCount,
                                                float resolutionFactor);

}  // namespace solbound
