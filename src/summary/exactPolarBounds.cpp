#include "summary/exactPolarBounds.hpp"

#include <algorithm>
#include <cmath>

#include "common/arctangent.hpp"
#include "common/limits.hpp"
#include "common/outwardRounding.hpp"
#include "summary/originWithinWidenedRegion.hpp"

namespace solbound {
namespace {

/// The extent of the corners 1..count widened by `radius`; not found when there is none to take
/// (no corner, a corner or the radius not finite, a negative radius).
RegionExtent findExtent(Complex resultValue, int cornerCount, const RegionPolygon& corners,
                        float radius) {
  RegionExtent e;
  const int count = std::clamp(cornerCount, 0, kMaxCorners);
  if (count == 0 || !std::isfinite(radius) || radius < 0.0F) return e;
  for (int m = 1; m <= count; ++m) {
    if (!std::isfinite(corners[m].re) || !std::isfinite(corners[m].im)) return e;
  }
  e.found = true;
  e.radius = radius;
  e.nearest = originDistanceFromCorners({count, corners});

  double farthest = 0.0;
  for (int m = 1; m <= count; ++m) {
    farthest = std::max(farthest, std::hypot(double(corners[m].re), double(corners[m].im)));
  }
  e.tolerance = kRegionSizeTolerance * regionSize(count, corners, radius);
  e.phaseTolerance = e.tolerance / std::hypot(double(resultValue.re), double(resultValue.im));
  e.lowerMagnitude = std::max(0.0, e.nearest - e.radius);
  e.upperMagnitude = farthest + e.radius;
  e.holdsOrigin = e.nearest <= e.radius;
  if (e.holdsOrigin) return e;

  // Outside the region the origin sees each corner's disc within asin(r / |corner|) of the
  // corner's direction; the region lies within pi of the result value's phase p.
  e.resultPhase = arctangent(resultValue.im, resultValue.re);
  const double p = e.resultPhase;
  double lowest = 0.0;
  double highest = 0.0;
  for (int m = 1; m <= count; ++m) {
    const double x = corners[m].re;
    const double y = corners[m].im;
    double w = std::atan2(y, x) - p;
    if (w > kExactPi) {
      w -= kExactTwoPi;
    } else if (w <= -kExactPi) {
      w += kExactTwoPi;
    }
    const double s = std::asin(e.radius / std::hypot(x, y));
    const double lo = p + w - s;
    const double hi = p + w + s;
    lowest = m == 1 ? lo : std::min(lowest, lo);
    highest = m == 1 ? hi : std::max(highest, hi);
  }
  e.lowerPhase = lowest;
  e.upperPhase = highest;
  return e;
}

}  // namespace

RegionExtent regionExtent(const PointRegion& region) {
  return findExtent(region.resultValue, region.corners.count, region.corners.vertex,
                    region.discRadius);
}

bool isFinite(const PolarBounds& b) {
  return std::isfinite(b.lowerMagnitude) && std::isfinite(b.upperMagnitude) &&
         std::isfinite(b.lowerPhase) && std::isfinite(b.upperPhase);
}

PolarBounds exactPolarBounds(const PolarBounds& sampled, const PointRegion& region) {
  if (!isFinite(sampled)) return sampled;
  const RegionExtent e = regionExtent(region);
  if (!e.found) return sampled;
  PolarBounds b;
  b.lowerMagnitude = roundDown(e.lowerMagnitude);
  b.upperMagnitude = roundUp(e.upperMagnitude);
  if (e.holdsOrigin) {
    b.lowerPhase = 0.0F;
    b.upperPhase = kTwoPi;
  } else {
    b.lowerPhase = roundDown(e.lowerPhase);
    b.upperPhase = roundUp(e.upperPhase);
  }
  return b;
}

}  // namespace solbound
