#pragma once
// The report of a run: the page with its header, notes, charts and table, and the writing of
// it beside the run.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "plot/regionChart.hpp"
#include "plot/runData.hpp"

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
};

/// "solbound-plot 1.0.0": the program and its version, as --version and the report give them.
std::string programAndVersion();

/// The name of the folder, beside report.html, that holds the chart files.
inline constexpr const char* kChartFolder = "report";

/// Builds the report from a run that has been read. The result depends on the run alone: the
/// same run gives the same bytes.
Report buildReport(const FinishedRun& run);

// The notes of the report: every field that holds no number, every point whose region cannot
// be drawn, and why.
/// "point 3 (frequency 500.00)" for the point at `index` (from 0).
std::string pointTitle(const FinishedRun& run, std::size_t index);

/// One sentence per finding, in point order. `charts` holds one region chart per point.
std::vector<std::string> runNotes(const FinishedRun& run, const std::vector<RegionChart>& charts);

/// The paragraph on the first-order check: the run's largest excess of the exact model over a
/// region and the point where it lies; empty without the run's inputs.
std::string firstOrderCheckHtml(const FinishedRun& run);

// The table of the summary values: every field of RTEVO.TXT and PTEVO.TXT as it stands in the
// file, fields without a number marked as missing, and what became of each point's region.
/// An XHTML `<table>`; `charts` holds one region chart per point. Each row links to the point's
/// region chart (anchor "point-N"). Frequencies in MHz, phases in degrees.
std::string summaryTableHtml(const FinishedRun& run, const std::vector<RegionChart>& charts);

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
