#pragma once
#include "common/regionPolygon.hpp"

namespace solbound {

/// Distance of the origin from the convex hull of the corners (at most kMaxCorners), whatever
/// their order: 0 when the hull holds the origin, else the smallest distance from a segment between
/// two corners (one corner is a point, corners on one line the segment they span). Not a number
/// when there is no corner or a corner is not finite.
double originDistanceFromCorners(const Polygon& corners);

/// Whether the origin lies in the region widened by the disc: its distance from the convex
/// polygon of the corners (at most kMaxCorners, counter-clockwise; one corner is a point, two a
/// segment) is at most `discRadius`. A polygon whose corners all lie on one line counts as the
/// segment they span.
bool originWithinWidenedRegion(const Polygon& corners, float discRadius);

}  // namespace solbound
