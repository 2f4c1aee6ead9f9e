#pragma once
// The chart of one point's uncertainty region: the region drawn exactly and filled lightly,
// the rectangle of the rectangular bounds, the result value, axes with units, scaled so that
// the region fills the chart (the same scale on both axes).

#include <cstddef>

#include "plot/regionOutline.hpp"
#include "plot/runData.hpp"
#include "plot/svgDrawing.hpp"

namespace solbound::plot {

struct RegionChart {
  SvgCanvas canvas;
  PlaneMapping mapping;   // the plane-to-pixel mapping the chart uses
  RegionOutline outline;  // the drawn outline; undefined (with its reason) when none could be
};

/// The chart of `point`, the `pointNumber`-th point of the run (from 1). A point without files
/// or with an undefined region gets a chart that says so in place of the region.
RegionChart drawRegionChart(const RunPoint& point, std::size_t pointNumber, ResultMode mode);

}  // namespace solbound::plot
