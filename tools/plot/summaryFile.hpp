#pragma once
// The summary files: RTEVO.TXT (real and imaginary part with their bounds) and PTEVO.TXT
// (magnitude and phase with their bounds), one line per frequency point.

#include <array>
#include <filesystem>
#include <vector>

#include "plot/fixedField.hpp"

namespace solbound::plot {

struct SummaryLine {
  Field frequency;
  /// In RTEVO.TXT: real part, its lower and upper bound, imaginary part, its lower and upper
  /// bound. In PTEVO.TXT: magnitude, lower, upper, phase (radians), lower, upper.
  std::array<Field, 6> values;
};

/// Reads every line of a summary file (110 columns: blank, F(7.2), six times blank, F(16.7)).
/// Throws InputError naming the file when it is missing or a line breaks the layout.
std::vector<SummaryLine> readSummaryFile(const std::filesystem::path& file);

}  // namespace solbound::plot
