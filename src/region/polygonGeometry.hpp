#pragma once
// The geometry the region's steps share: the convex hull of points, the distance of a point
// from a line through the origin, and whether a polygon holds the origin strictly.

#include <span>

#include "common/complex.hpp"
#include "common/regionPolygon.hpp"

namespace solbound {

/// Writes the convex hull of the finite `points` to the front of `hull` in counter-clockwise
/// order, beginning at the point of smallest real part (smallest imaginary part among equals),
/// without repeated points or points inside an edge, and returns the number written: 1 when all
/// points coincide, 2 when they lie on a line, 0 without points. `points` is reordered. `hull`
/// needs room for 2 * points.size() entries while the chains are built.
int convexHull(std::span<Complex> points, std::span<Complex> hull);

/// Distance of the point (x, y) from the line through the origin along the direction (dx, dy).
/// A direction with dx = +-0 is the imaginary axis (result |x|); otherwise m = dy/dx in double,
/// q = rnd(m*m) and the result is rnd(|y - m*x| / sqrt(q + 1)). Never negative.
float distanceFromLine(float x, float y, float dx, float dy);

/// The same line, its slope and root worked out once for the distances of many points.
class LineThroughOrigin {
 public:
  LineThroughOrigin(float dx, float dy);
  /// distanceFromLine(x, y, dx, dy).
  float distance(float x, float y) const;

 private:
  bool imaginaryAxis_ = false;
  double slope_ = 0.0;  // m
  double root_ = 0.0;   // sqrt(q + 1)
};

/// Whether the origin lies strictly inside the convex hull of the vertices of `polygon`. It does
/// not when some line through the origin and a non-zero vertex has every vertex on one side of it
/// or on it (the origin then lies on the boundary or outside), nor when every vertex is the
/// origin. Decided with exact signs of the cross products, so a flat region never passes.
/// Vertices that are not finite make the answer false.
bool holdsOriginStrictly(const Polygon& polygon);

}  // namespace solbound
