#pragma once
// The report of a run: the page with its header, notes, the check by draws, the charts over
// frequency, the Smith chart, the summary table, the point picker and the regions, with
// results.csv, and the writing of it beside the run.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "plot/regionChart.hpp"
#include "plot/runData.hpp"
#include "plot/runNotes.hpp"

namespace solbound::plot {

// The whole report of a run: one self-contained XHTML page with every chart inline, and each
// chart as an SVG document of its own.
struct ChartFile {
  std::string name;  // file name within the chart folder, e.g. "phase.svg", "point-003.svg"
  std::string svg;   // the complete SVG document
};

struct Report {
  std::string html;  // report.html
  std::vector<ChartFile> charts;
  std::string results;  // results.csv, in the chart folder
};

/// "solbound-plot 1.0.0": the program and its version, as --version and the report give them.
std::string programAndVersion();

/// The file of the large chart of the point at `index` (from 0) in the chart folder:
/// "point-001.svg".
std::string regionChartFile(std::size_t index);

/// The name of the folder, beside report.html, that holds the chart files.
inline constexpr const char* kChartFolder = "report";

/// Builds the report from a run that has been read. The result depends on the run alone: the
/// same run gives the same bytes.
Report buildReport(const FinishedRun& run);

// Writing the report beside the run: report.html and the chart folder report/. Everything is
// written under temporary names first and put in place at the end, so that a failure leaves
// the earlier report, if any, as it was and no half-written file behind.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Writes `report` into `dir` (an empty path stands for the current directory), replacing an
/// earlier report.html and report/ folder. Throws OutputError with a message naming the file
/// or folder that could not be written.
void writeReport(const std::filesystem::path& dir, const Report& report);

}  // namespace solbound::plot
