#pragma once
// Test regions: a convex polygon of corners widened by a disc through the region's own
// widening, and the polar bounds of such a region.

#include <initializer_list>
#include <span>

#include "common/bounds.hpp"
#include "common/complex.hpp"
#include "region/pointRegion.hpp"
#include "region/widening.hpp"
#include "summary/computePolarBounds.hpp"

namespace solbound::test {

using WidenedRegion = PointRegion;

/// Widens the counter-clockwise `corners` (already placed around `resultValue`) by a disc of
/// radius `radius`.
inline WidenedRegion widen(Complex resultValue, std::span<const Complex> corners, float radius) {
  Polygon ordered;
  for (const Complex& corner : corners) ordered.vertex[++ordered.count] = corner;
  WidenedRegion region = widenByDisc(ordered, Complex{}, radius);
  region.resultValue = resultValue;
  return region;
}

inline WidenedRegion widen(Complex resultValue, std::initializer_list<Complex> corners,
                           float radius) {
  return widen(resultValue, std::span<const Complex>(corners.begin(), corners.size()), radius);
}

/// The polar bounds of `region`, the origin test against `discRadius`.
inline PolarBounds polarBounds(const WidenedRegion& region, float discRadius) {
  WidenedRegion tested = region;
  tested.discRadius = discRadius;
  return computePolarBounds(tested);
}

inline PolarBounds polarBounds(const WidenedRegion& region) {
  return computePolarBounds(region);
}

/// The polar bounds with only the widened vertices' quadrants deciding whether the region
/// surrounds the origin: no distance reaches a negative radius.
inline PolarBounds polarBoundsByQuadrantsOnly(const WidenedRegion& region) {
  return polarBounds(region, -1.0F);
}

}  // namespace solbound::test
