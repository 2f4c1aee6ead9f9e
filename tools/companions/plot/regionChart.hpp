#pragma once
// The chart of one point's uncertainty region: the region as the run builds it (the hull of the
// corners widened by the disc) filled lightly, the rectangle of the rectangular bounds, the
// polar bounds (two circles and two rays), the origin where it is in view and the result value,
// axes with units, scaled so that the region fills the chart (the same scale on both axes).
// Beside it a small chart of the same region without axes, for the compact grid of a run with
// many points, every small chart on one common scale.

#include <cstddef>
#include <vector>

#include "plot/regionOutline.hpp"
#include "plot/runData.hpp"
#include "plot/svgDrawing.hpp"

namespace solbound::plot {

struct RegionChart {
  SvgCanvas canvas;       // the large chart
  PlaneMapping mapping;   // the plane-to-pixel mapping of the large chart
  RegionOutline outline;  // the drawn outline; undefined (with its reason) when none could be
  /// The boundary the region and arc file describe, and its largest distance from the drawn
  /// region; `departs` when that exceeds departureTolerance (1e-3 of the region's size, and
  /// the files' rounding).
  RegionOutline filesOutline;
  double departure = 0.0;
  double regionSize = 0.0;
  bool departs = false;
  PlaneBox box;  // what the large chart fits: region, rectangle, value and ellipse
};

/// The chart of `point`, the `pointNumber`-th point of the run (from 1). A point without files
/// or with an undefined region gets a chart that says so in place of the region.
RegionChart drawRegionChart(const RunPoint& point, std::size_t pointNumber, ResultMode mode);

/// The side, in the unit of the result value, of the square that every small chart of the
/// grid shows, so that they share one scale: that of the largest region's chart.
double commonThumbnailSpan(const std::vector<RegionChart>& charts);

/// The small chart of `chart` (the point's, the `pointNumber`-th), a square of side `span`
/// around its region, without axes.
SvgCanvas drawRegionThumbnail(const RegionChart& chart, const RunPoint& point,
                              std::size_t pointNumber, double span);

}  // namespace solbound::plot
