#pragma once
// The whole report of a run: one self-contained XHTML page with every chart inline, and each
// chart as an SVG document of its own.

#include <string>
#include <vector>

#include "plot/runData.hpp"

namespace solbound::plot {

struct ChartFile {
  std::string name;  // file name within the chart folder, e.g. "phase.svg", "point-003.svg"
  std::string svg;   // the complete SVG document
};

struct Report {
  std::string html;  // report.html
  std::vector<ChartFile> charts;
};

/// The name of the folder, beside report.html, that holds the chart files.
inline constexpr const char* kChartFolder = "report";

/// Builds the report from a run that has been read. The result depends on the run alone: the
/// same run gives the same bytes.
Report buildReport(const FinishedRun& run);

}  // namespace solbound::plot
