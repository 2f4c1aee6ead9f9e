#pragma once
// The one-sided contributions of the standards' magnitudes: a segment [0, s] added to the
// convex region of the contributions before it.
#include "common/regionPolygon.hpp"

namespace solbound {

/// Adds the one-sided contribution [0, s] (a segment of Contributions) to `polygon`: the chain
/// facing s is moved by s and the two extreme vertices appear twice, so the sum has polygon.count +
/// 2 vertices.
Polygon addSegment(const Polygon& polygon, Complex s);

}  // namespace solbound
