#pragma once
// The table of the summary values: every field of RTEVO.TXT and PTEVO.TXT as it stands in the
// file (phases in degrees), fields without a number marked as missing, what became of each
// point's region, the shares of the check by draws when it was made, and the point's notes.

#include <string>
#include <vector>

#include "plot/regionChart.hpp"
#include "plot/runData.hpp"
#include "plot/runNotes.hpp"

namespace solbound::plot {

/// An XHTML `<table>`; `charts` holds one region chart per point. Each row links to the point's
/// region chart (anchor "point-N"). Frequencies in MHz, phases in degrees.
std::string summaryTableHtml(const FinishedRun& run, const std::vector<RegionChart>& charts,
                             const RunNotes& notes);

}  // namespace solbound::plot
