#pragma once
// Test regions: a convex polygon of shifted corners widened by a disc, with the widened polygon
// and both boundary tables filled the way the disc widening fills them, and the polar bounds of
// such a region.

#include <cmath>
#include <initializer_list>
#include <span>

#include "common/arctangent.hpp"
#include "common/complex.hpp"
#include "common/limits.hpp"
#include "common/regionPolygon.hpp"
#include "region/boundaryTables.hpp"
#include "summary/bounds.hpp"
#include "summary/computePolarBounds.hpp"

namespace solbound::test {

struct WidenedRegion {
  Complex resultValue;
  int cornerCount = 0;
  RegionPolygon corners{};  // shifted corners 1..cornerCount, counter-clockwise
  float radius = 0.0F;
  RegionPolygon polygon{};  // widened vertices 1..2 * cornerCount
  CornerArcTable arcs{};
  EdgeTable edges{};
};

/// Widens the counter-clockwise `corners` (already placed around `resultValue`) by a disc of
/// radius `radius`: edge m moved outward by the radius gives widened vertices 2m - 1 and 2m, the
/// arc of corner m runs between the outward normals of its two edges, and a range from the
/// second into the third quadrant is written across the negative real axis.
inline WidenedRegion widen(Complex resultValue, std::span<const Complex> corners, float radius) {
  WidenedRegion region;
  region.resultValue = resultValue;
  region.radius = radius;
  const int count = static_cast<int>(corners.size());
  region.cornerCount = count;
  int m = 1;
  for (const Complex& corner : corners) region.corners[m++] = corner;
  auto corner = [&](int i) { return region.corners[(i - 1) % count + 1]; };

  for (m = 1; m <= count; ++m) {
    const Complex a = corner(m);
    const Complex b = corner(m + 1);
    if (a == b) continue;  // a zero-length edge leaves its two positions alone
    const float dx = rnd(double(b.re) - a.re);
    const float dy = rnd(double(b.im) - a.im);
    float nx = 0.0F;
    float ny = 1.0F;
    if (dy != 0.0F) {
      const float t = rnd(-(double(dx) / dy));
      const double root = std::sqrt(double(t) * t + 1.0);
      nx = rnd(1.0 / root);
      ny = rnd(t / root);
    }
    if (double(dy) * nx - double(dx) * ny < 0.0) {
      nx = -nx;
      ny = -ny;
    }
    region.polygon[2 * m - 1] = {rnd(double(nx) * radius + a.re), rnd(double(ny) * radius + a.im)};
    region.polygon[2 * m] = {rnd(double(nx) * radius + b.re), rnd(double(ny) * radius + b.im)};
  }

  const float halfPi = rnd(double(kPi) * 0.5);
  const float twoPi = rnd(double(kPi) * 2.0);
  for (int row = 1; row <= kMaxCorners; ++row) region.arcs[row].radius = radius;
  for (m = 1; m <= count; ++m) {
    const int incoming = m == 1 ? 2 * count : 2 * m - 2;
    const int outgoing = 2 * m - 1;
    const Complex c = corner(m);
    const Complex in = subtract(region.polygon[incoming], c);
    const Complex out = subtract(region.polygon[outgoing], c);
    const float alpha = m == 1 ? arctangent(out.im, out.re) : arctangent(in.im, in.re);
    const float beta = m == 1 ? arctangent(in.im, in.re) : arctangent(out.im, out.re);
    float lo = alpha < beta ? alpha : beta;
    float hi = alpha < beta ? beta : alpha;
    if (halfPi <= hi && hi <= kPi && -kPi < lo && lo <= -halfPi) {
      const float wrapped = rnd(double(lo) + twoPi);
      lo = hi;
      hi = wrapped;
    }
    region.arcs[m] = {float(incoming), float(outgoing), c.re, c.im, radius, lo, hi};
    region.edges[m] = {2 * m - 1, 2 * m};
  }

  for (m = 1; m <= 2 * count; ++m) {
    Complex& v = region.polygon[m];
    if (std::fabs(v.re) < 1.0e-7F && std::fabs(v.im) < 1.0e-7F) v = {0.0F, 0.0F};
  }
  return region;
}

inline WidenedRegion widen(Complex resultValue, std::initializer_list<Complex> corners,
                           float radius) {
  return widen(resultValue, std::span<const Complex>(corners.begin(), corners.size()), radius);
}

/// The polar bounds of `region`, the origin test against `discRadius`.
inline PolarBounds polarBounds(const WidenedRegion& region, float discRadius) {
  PolarBounds bounds;
  computePolarBounds(region.resultValue, region.polygon, region.arcs, region.edges,
                     region.cornerCount, region.corners, discRadius, bounds);
  return bounds;
}

inline PolarBounds polarBounds(const WidenedRegion& region) {
  return polarBounds(region, region.radius);
}

/// The polar bounds with only the widened vertices' quadrants deciding whether the region
/// surrounds the origin: no distance reaches a negative radius.
inline PolarBounds polarBoundsByQuadrantsOnly(const WidenedRegion& region) {
  return polarBounds(region, -1.0F);
}

}  // namespace solbound::test
