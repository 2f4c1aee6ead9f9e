#pragma once
#include "common/regionPolygon.hpp"

namespace solbound {

/// Adds the one-sided contribution [0, s] (a segment of Contributions) to `polygon`: the chain facing s is moved by s and the two
/// extreme vertices appear twice, so the sum has polygon.count + 2 vertices.
Polygon addSegment(const Polygon& polygon, Complex s);

}  // namespace solbound
