#pragma once
// The table of the summary values: every field of RTEVO.TXT and PTEVO.TXT as it stands in the
// file, fields without a number marked as missing, and what became of each point's region.

#include <string>
#include <vector>

#include "plot/regionOutline.hpp"
#include "plot/runData.hpp"

namespace solbound::plot {

/// An XHTML `<table>`; `outlines` holds one outline per point. Each row links to the point's
/// region chart (anchor "point-N").
std::string summaryTableHtml(const FinishedRun& run, const std::vector<RegionOutline>& outlines);

}  // namespace solbound::plot
