#include "summary/mendPolarBounds.hpp"

#include <algorithm>
#include <cmath>

#include "common/arctangent.hpp"
#include "common/limits.hpp"
#include "common/outwardRounding.hpp"
#include "summary/originWithinWidenedRegion.hpp"

namespace solbound {
namespace {

// The exact extent is worked out in double precision with the double value of pi; the bounds
// written for a region around the origin keep the single-precision whole turn.
constexpr double kExactPi = 3.141592653589793;
constexpr double kExactTwoPi = 2.0 * kExactPi;

/// The exact extremes of the region, in double precision from the float corners.
struct RegionExtent {
  double nearest = 0.0;         // distance of the corner polygon from the origin
  double radius = 0.0;          // the disc's radius
  double tolerance = 0.0;       // tau: 1e-3 of the region's size
  double phaseTolerance = 0.0;  // tau over the result value's modulus
  double lowerMagnitude = 0.0;  // distance of the region from the origin
  double upperMagnitude = 0.0;  // farthest point of the region
  double lowerPhase = 0.0;      // the two tangents from the origin, around the result value's
  double upperPhase = 0.0;      //   phase; only where the origin lies outside the region
  bool holdsOrigin = false;     // the origin lies within the region
  float resultPhase = 0.0F;     // p, the result value's phase
};

bool isFinite(const PolarBounds& b) {
  return std::isfinite(b.lowerMagnitude) && std::isfinite(b.upperMagnitude) &&
         std::isfinite(b.lowerPhase) && std::isfinite(b.upperPhase);
}

/// The extent of the corners 1..count widened by `radius`; false when there is none to take
/// (no corner, a corner or the radius not finite, a negative radius).
bool findExtent(Complex resultValue, int cornerCount, const RegionPolygon& corners, float radius,
                RegionExtent& e) {
  const int count = std::clamp(cornerCount, 0, kMaxCorners);
  if (count == 0 || !std::isfinite(radius) || radius < 0.0F) return false;
  for (int m = 1; m <= count; ++m) {
    if (!std::isfinite(corners[m].re) || !std::isfinite(corners[m].im)) return false;
  }
  e.radius = radius;
  e.nearest = originDistanceFromCorners({count, corners});

  // Each corner's distance from the origin, taken once for the farthest point and the phases.
  double distance[kMaxCorners + 1];
  double farthest = 0.0;
  for (int m = 1; m <= count; ++m) {
    distance[m] = std::hypot(double(corners[m].re), double(corners[m].im));
    farthest = std::max(farthest, distance[m]);
  }
  e.tolerance = kRegionSizeTolerance * regionSize(count, corners, radius);
  e.phaseTolerance = e.tolerance / std::hypot(double(resultValue.re), double(resultValue.im));
  e.lowerMagnitude = std::max(0.0, e.nearest - e.radius);
  e.upperMagnitude = farthest + e.radius;
  e.holdsOrigin = e.nearest <= e.radius;
  if (e.holdsOrigin) return true;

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
    const double s = std::asin(e.radius / distance[m]);
    const double lo = p + w - s;
    const double hi = p + w + s;
    lowest = m == 1 ? lo : std::min(lowest, lo);
    highest = m == 1 ? hi : std::max(highest, hi);
  }
  e.lowerPhase = lowest;
  e.upperPhase = highest;
  return true;
}

/// Whether some whole turn (-2..2) brings the exact phase range within the bounds, up to the
/// phase tolerance.
bool phaseRangeHolds(const PolarBounds& b, const RegionExtent& e) {
  for (int k = -2; k <= 2; ++k) {
    const double turn = kExactTwoPi * k;
    if (b.lowerPhase <= e.lowerPhase + turn + e.phaseTolerance &&
        e.upperPhase + turn <= b.upperPhase + e.phaseTolerance) {
      return true;
    }
  }
  return false;
}

}  // namespace

PolarBounds mendPolarBounds(const PolarBounds& sampled, const PointRegion& region) {
  RegionExtent e;
  if (!isFinite(sampled) || !findExtent(region.resultValue, region.corners.count,
                                        region.corners.vertex, region.discRadius, e)) {
    return sampled;
  }
  PolarBounds b = sampled;
  if (b.lowerMagnitude > e.lowerMagnitude + e.tolerance) {
    b.lowerMagnitude = roundDown(e.lowerMagnitude);
  }
  if (b.upperMagnitude < e.upperMagnitude - e.tolerance) {
    b.upperMagnitude = roundUp(e.upperMagnitude);
  }
  // Around the origin the sampled rules already give the whole turn.
  if (e.holdsOrigin || phaseRangeHolds(b, e)) return b;

  const double p = e.resultPhase;
  if (b.lowerPhase <= p && p <= b.upperPhase && double(b.upperPhase) - b.lowerPhase < kExactPi) {
    // A range on the right side that falls short at one end or both.
    if (b.lowerPhase > e.lowerPhase + e.phaseTolerance) b.lowerPhase = roundDown(e.lowerPhase);
    if (b.upperPhase < e.upperPhase - e.phaseTolerance) b.upperPhase = roundUp(e.upperPhase);
  } else {
    // The wrong way round, or around the wrong phase.
    b.lowerPhase = roundDown(e.lowerPhase);
    b.upperPhase = roundUp(e.upperPhase);
  }
  return b;
}

PolarBounds exactPolarBounds(const PolarBounds& sampled, const PointRegion& region) {
  RegionExtent e;
  if (!isFinite(sampled) || !findExtent(region.resultValue, region.corners.count,
                                        region.corners.vertex, region.discRadius, e)) {
    return sampled;
  }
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
