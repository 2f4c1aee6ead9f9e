#pragma once
#include "common/bounds.hpp"
#include "common/regionPolygon.hpp"

namespace solbound {

/// Bounds of the real and imaginary parts of the widened region: the extreme coordinates of the
/// shifted corners (before widening), moved out by the disc radius, each sum rounded as
/// `rounding` says.
RectangularBounds computeRectangularBounds(const Polygon& corners, float discRadius,
                                           BoundRounding rounding = BoundRounding::kNearest);

}  // namespace solbound
