#pragma once
#include "common/regionPolygon.hpp"

namespace solbound {

/// Adds the one-sided contribution [0, s], s = (rnd(Re c * h), rnd(Im c * h)) for the
/// coefficient c and the extent h, to `polygon`: the chain facing s is moved by s and the two
/// extreme vertices appear twice, so the sum has polygon.count + 2 vertices.
Polygon addSegment(const Polygon& polygon, Complex coefficient, float extent);

}  // namespace solbound
