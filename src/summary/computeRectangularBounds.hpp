#pragma once
#include "common/regionPolygon.hpp"
#include "summary/bounds.hpp"

namespace solbound {

/// Bounds of the real and imaginary parts of the widened region: the extreme coordinates of the
/// shifted corners 1..count (before widening), moved out by the disc radius
/// r = rnd(rnd(|coefficient|) * radiusScale), each sum rounded as `rounding` says.
void computeRectangularBounds(int count, const RegionPolygon& polygon, float radiusScale,
                              Complex coefficient, RectangularBounds& bounds,
                              BoundRounding rounding = BoundRounding::kNearest);

}  // namespace solbound
