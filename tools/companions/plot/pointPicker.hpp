#pragma once
// One point at a time: a picker, a slider and a list, that shows the chosen point's large
// chart at full size; the URL fragment #point-N chooses the point when the page opens, and
// choosing one sets it. An inline script, no outside library, working offline from the file;
// without the script the first point's chart shows, and the print style leaves it out.

#include <string>

#include "plot/runData.hpp"

namespace solbound::plot {

/// The picker's section of the page, heading, controls, caption, chart and script; empty for a
/// run without points. The charts are the point files of the chart folder.
std::string pickerHtml(const FinishedRun& run);

}  // namespace solbound::plot
