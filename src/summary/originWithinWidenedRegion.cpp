#include "summary/originWithinWidenedRegion.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/limits.hpp"

namespace solbound {
namespace {

// Dot product of float points in double precision: each product of two floats is exact in
// double, so the sign of the rounded sum is the exact sign.
double dot(Complex a, Complex b) {
  return double(a.re) * b.re + double(a.im) * b.im;
}

/// Whether the origin lies in the closed convex hull of the corners, whatever their order. It
/// does not exactly when some line through the origin and a corner has every corner on one side
/// or on its ray from the origin through that corner.
bool hullHoldsOrigin(int count, const RegionPolygon& corners) {
  for (int i = 1; i <= count; ++i) {
    if (corners[i].re == 0.0F && corners[i].im == 0.0F) return true;
  }
  for (int i = 1; i <= count; ++i) {
    const Complex p = corners[i];
    bool anyLeft = false;
    bool anyRight = false;
    bool oppositeRay = false;
    for (int j = 1; j <= count; ++j) {
      const double side = cross(p, corners[j]);
      anyLeft = anyLeft || side > 0.0;
      anyRight = anyRight || side < 0.0;
      oppositeRay = oppositeRay || (side == 0.0 && dot(p, corners[j]) < 0.0);
    }
    if (!(anyLeft && anyRight) && !oppositeRay) return false;
  }
  return true;
}

/// Distance of the origin from the segment from a to b.
double distanceFromSegment(Complex a, Complex b) {
  const double ex = double(b.re) - a.re;
  const double ey = double(b.im) - a.im;
  const double lengthSquared = ex * ex + ey * ey;
  double s = 0.0;
  if (lengthSquared > 0.0) s = std::clamp(-(a.re * ex + a.im * ey) / lengthSquared, 0.0, 1.0);
  return std::hypot(a.re + s * ex, a.im + s * ey);
}

}  // namespace

bool originWithinWidenedRegion(const Polygon& shiftedCorners, float discRadius) {
  const RegionPolygon& corners = shiftedCorners.vertex;
  const int count = std::clamp(shiftedCorners.count, 0, kMaxCorners);
  if (count == 0 || !(discRadius >= 0.0F)) return false;  // a negative radius widens nothing
  for (int i = 1; i <= count; ++i) {
    if (!std::isfinite(corners[i].re) || !std::isfinite(corners[i].im)) return false;
  }
  if (hullHoldsOrigin(count, corners)) return true;
  // The nearest point of the hull lies on a hull edge, which joins two corners; every segment
  // between two corners lies within the hull. So the smallest distance over all pairs is the
  // distance from the hull, independent of the order in which the corners are listed.
  double nearest = std::numeric_limits<double>::infinity();
  for (int i = 1; i <= count; ++i) {
    for (int j = i; j <= count; ++j) {
      nearest = std::min(nearest, distanceFromSegment(corners[i], corners[j]));
    }
  }
  return nearest <= discRadius;
}

}  // namespace solbound
