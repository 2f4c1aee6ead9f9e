#pragma once
// What each field of the summary lines and the region file holds, in words for notes and
// table headings.

#include <array>
#include <string>

namespace solbound::plot {

/// The six value fields of an RTEVO.TXT line, in column order.
inline const std::array<std::string, 6> kRectangularFieldNames = {
    "real part",      "lower bound of the real part",      "upper bound of the real part",
    "imaginary part", "lower bound of the imaginary part", "upper bound of the imaginary part"};

/// The six value fields of a PTEVO.TXT line, in column order.
inline const std::array<std::string, 6> kPolarFieldNames = {
    "magnitude", "lower bound of the magnitude", "upper bound of the magnitude",
    "phase",     "lower bound of the phase",     "upper bound of the phase"};

}  // namespace solbound::plot
