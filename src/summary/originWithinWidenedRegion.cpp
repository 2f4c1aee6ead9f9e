#include "summary/originWithinWidenedRegion.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/limits.hpp"

namespace solbound {
namespace {

// Cross and dot products of float points in double precision: each product of two floats is
// exact in double, so the sign of the rounded sum is the exact sign.
double cross(Complex a, Complex b) {
  return double(a.re) * b.im - double(a.im) * b.re;
}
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

/// Whether a line through the origin has every corner farther than the radius on one side. Its
/// normal D is the corners' sum; with reach the largest |re| + |im| of a corner, each D . C is
/// worked out within 2 u |D| reach, and each computed distance from a segment between corners is
/// at most 2^-48 reach below the true one. So where the least D . C exceeds
/// |D| (radius + 2^-44 reach) (1 + 2^-45), the hull holds no point as near as the radius, the
/// origin is not in the hull, and no computed distance from a segment reaches the radius.
bool clearlyApart(int count, const RegionPolygon& corners, float discRadius) {
  double dx = 0.0;
  double dy = 0.0;
  double reach = 0.0;
  for (int i = 1; i <= count; ++i) {
    dx += corners[i].re;
    dy += corners[i].im;
    reach = std::max(reach, std::fabs(double(corners[i].re)) + std::fabs(double(corners[i].im)));
  }
  double least = std::numeric_limits<double>::infinity();
  for (int i = 1; i <= count; ++i) least = std::min(least, dx * corners[i].re + dy * corners[i].im);
  return least >
         std::sqrt(dx * dx + dy * dy) * (double(discRadius) + 0x1p-44 * reach) * (1.0 + 0x1p-45);
}

}  // namespace

bool originWithinWidenedRegion(int cornerCount, const RegionPolygon& corners, float discRadius) {
  const int count = std::clamp(cornerCount, 0, kMaxCorners);
  if (count == 0 || !(discRadius >= 0.0F)) return false;  // a negative radius widens nothing
  if (clearlyApart(count, corners, discRadius)) return false;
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
