#pragma once
#include "common/regionPolygon.hpp"

namespace solbound {

/// Whether the origin lies strictly inside the convex hull of the vertices of `polygon`. It does
/// not when some line through the origin and a non-zero vertex has every vertex on one side of it
/// or on it (the origin then lies on the boundary or outside), nor when every vertex is the
/// origin. Decided with exact signs of the cross products, so a flat region never passes.
/// Vertices that are not finite make the answer false.
bool holdsOriginStrictly(const Polygon& polygon);

}  // namespace solbound
