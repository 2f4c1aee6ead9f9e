#pragma once
// Writing the report beside the run: report.html and the chart folder report/. Everything is
// written under temporary names first and put in place at the end, so that a failure leaves
// the earlier report, if any, as it was and no half-written file behind.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "plot/report.hpp"

namespace solbound::plot {

class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Writes `report` into `dir` (an empty path stands for the current directory), replacing an
/// earlier report.html and report/ folder. Throws OutputError with a message naming the file
/// or folder that could not be written.
void writeReport(const std::filesystem::path& dir, const Report& report);

}  // namespace solbound::plot
