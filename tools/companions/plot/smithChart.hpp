#pragma once
// The overview of a reflection-mode run on a Smith chart: the unit circle, a few circles of
// constant resistance and arcs of constant reactance, every point's value, and each point's
// uncertainty region where it is large enough to be seen.

#include <vector>

#include "plot/regionOutline.hpp"
#include "plot/runData.hpp"
#include "plot/svgDrawing.hpp"

namespace solbound::plot {

/// Regions whose drawing would be smaller than this many pixels both ways are left out.
inline constexpr double kSmallestVisibleRegion = 4.0;

/// `outlines` holds one outline per point of `run`, in the same order.
SvgCanvas drawSmithChart(const FinishedRun& run, const std::vector<RegionOutline>& outlines);

}  // namespace solbound::plot
