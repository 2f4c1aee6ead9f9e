#pragma once
// The statistical view beside the region: the k = 2 ellipse of each point's first-order
// covariance, which the library computes from the run's inputs (INPUT.TXT and the four reading
// files). The region is the hard bound; the ellipse holds about 95 % of a normal distribution.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "plot/svgDrawing.hpp"

namespace solbound::plot {

/// Centre (the result value plus the mean offset of the one-sided contributions) and the
/// covariance of the real and imaginary parts, in the unit of the result value.
struct StatisticalEllipse {
  PlaneXY centre;
  double varianceReal = 0.0;
  double covariance = 0.0;
  double varianceImaginary = 0.0;
};

/// One ellipse per point of the run in `dir`, from the inputs that stand there, read as the run
/// reads them (which writes nothing). Empty when the inputs cannot be read or hold another
/// number of points than `pointCount`.
std::vector<StatisticalEllipse> readStatisticalEllipses(const std::filesystem::path& dir,
                                                        std::size_t pointCount);

/// Draws the k-sigma ellipse (dashed) onto a chart; nothing when its values are not finite.
void drawStatisticalEllipse(SvgCanvas& canvas, const PlaneMapping& mapping,
                            const StatisticalEllipse& ellipse, double k);

/// The ellipse's extent: the box around it at k sigma.
PlaneBox ellipseBox(const StatisticalEllipse& ellipse, double k);

}  // namespace solbound::plot
