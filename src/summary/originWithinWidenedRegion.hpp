#pragma once
#include "common/regionPolygon.hpp"

namespace solbound {

/// Whether the origin lies in the region widened by the disc: its distance from the convex
/// polygon of the corners (at most kMaxCorners, counter-clockwise; one corner is a point, two a
/// segment) is at most `discRadius`. A polygon whose corners all lie on one line counts as the
/// segment they span.
bool originWithinWidenedRegion(const Polygon& corners, float discRadius);

}  // namespace solbound
