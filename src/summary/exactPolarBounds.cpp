#include "summary/exactPolarBounds.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/arctangent.hpp"
#include "common/limits.hpp"
#include "common/outwardRounding.hpp"
#include "summary/directionKey.hpp"
#include "summary/originWithinWidenedRegion.hpp"

namespace solbound {
namespace {

/// The farthest corner's distance from the origin, the largest hypot. A corner's plain squared
/// distance (the squares of floats exact in double, their sum rounded) lies within 1.2e-16 of
/// the exact one relative to it, and hypot within 2.3e-16 of the distance: a corner whose square
/// falls short of the largest by more than 1e-12 of it has the smaller hypot, so hypot is taken
/// only for the others.
double farthestDistance(int count, const RegionPolygon& corners) {
  double square[kMaxCorners + 1];
  double largest = 0.0;
  for (int m = 1; m <= count; ++m) {
    square[m] = double(corners[m].re) * corners[m].re + double(corners[m].im) * corners[m].im;
    largest = std::max(largest, square[m]);
  }
  double farthest = 0.0;
  for (int m = 1; m <= count; ++m) {
    if (square[m] < largest * (1.0 - 1.0e-12)) continue;
    farthest = std::max(farthest, std::hypot(double(corners[m].re), double(corners[m].im)));
  }
  return farthest;
}

/// The phases of the two tangents from the origin to the disc of radius r around a corner:
/// p + w - s and p + w + s, w the corner's direction less p (within (-pi, pi]) and
/// s = asin(r / |corner|).
struct TangentPhases {
  double low = 0.0;
  double high = 0.0;
};

TangentPhases tangentPhases(Complex corner, double p, double radius) {
  const double x = corner.re;
  const double y = corner.im;
  double w = std::atan2(y, x) - p;
  if (w > kExactPi) {
    w -= kExactTwoPi;
  } else if (w <= -kExactPi) {
    w += kExactTwoPi;
  }
  const double s = std::asin(radius / std::hypot(x, y));
  return {p + w - s, p + w + s};
}

/// Keys closer than this to the cut, and a tangent's key past its corner's by more than this,
/// send the phases to every corner.
constexpr double kCutMargin = 0x1p-20;
/// Corners whose key of a tangent lies this far beyond the best one cannot give the extreme.
constexpr double kCandidateKeyMargin = 0x1p-40;
/// The largest r / |corner| for which the tangents' keys are worked out.
constexpr double kLargestSine = 0.99;

/// The keys of the two tangent directions of every corner seen from the origin, turned by -p
/// (directionKey), and which corners may give the lowest and the highest tangent phase; false
/// where some corner's disc is too near the origin or a tangent too near the half turn from p.
/// Turned by -p, corner c is (a, b); with t = r / |c| and q = sqrt(1 - t^2) its tangents point
/// along (a q + b t, b q - a t) and (a q - b t, b q + a t), at the angles w - s and w + s. For
/// t <= 0.99 these are within 2^-46.5 of their true directions (q within 2^-47.3, the turn by
/// p's cosine and sine within 2^-52), and their keys within 2^-45 of the keys of the true
/// angles. The phases tangentPhases works out are within 2^-46 of p + w -+ s (atan2, asin at a
/// slope of at most 7.1, hypot and the sums). Keys more than kCandidateKeyMargin = 2^-40 above
/// the lowest (below the highest) thus belong to true angles more than 2^-41 apart, and to
/// phases that are larger (smaller) as worked out: only the other corners can give the extreme.
/// With the keys clear of the cut and each tangent on its side of the corner's own direction,
/// no tangent lies across the half turn from p, where the phases would be moved by a turn.
bool tangentCandidates(int count, const RegionPolygon& corners, double p, double radius,
                       bool (&mayBeLowest)[kMaxCorners + 1],
                       bool (&mayBeHighest)[kMaxCorners + 1]) {
  const double cp = std::cos(p);
  const double sp = std::sin(p);
  double lowKey[kMaxCorners + 1];
  double highKey[kMaxCorners + 1];
  double lowest = std::numeric_limits<double>::infinity();
  double highest = -std::numeric_limits<double>::infinity();
  for (int m = 1; m <= count; ++m) {
    const double x = corners[m].re;
    const double y = corners[m].im;
    const double t = radius / std::sqrt(x * x + y * y);
    if (!(t <= kLargestSine)) return false;
    const double q = std::sqrt(1.0 - t * t);
    const double a = x * cp + y * sp;
    const double b = y * cp - x * sp;
    const double own = directionKey(a, b);
    lowKey[m] = directionKey(a * q + b * t, b * q - a * t);
    highKey[m] = directionKey(a * q - b * t, b * q + a * t);
    if (!(lowKey[m] > -2.0 + kCutMargin && highKey[m] < 2.0 - kCutMargin &&
          lowKey[m] <= own + kCutMargin && own <= highKey[m] + kCutMargin)) {
      return false;
    }
    lowest = std::min(lowest, lowKey[m]);
    highest = std::max(highest, highKey[m]);
  }
  for (int m = 1; m <= count; ++m) {
    mayBeLowest[m] = lowKey[m] <= lowest + kCandidateKeyMargin;
    mayBeHighest[m] = highKey[m] >= highest - kCandidateKeyMargin;
  }
  return true;
}

/// The lowest and the highest tangent phase over the corners 1..count that may give them.
TangentRange tangentExtremes(int count, const RegionPolygon& corners, double p, double radius,
                             const bool (&mayBeLowest)[kMaxCorners + 1],
                             const bool (&mayBeHighest)[kMaxCorners + 1]) {
  TangentRange range;
  bool anyLow = false;
  bool anyHigh = false;
  for (int m = 1; m <= count; ++m) {
    if (!mayBeLowest[m] && !mayBeHighest[m]) continue;
    const TangentPhases t = tangentPhases(corners[m], p, radius);
    if (mayBeLowest[m]) {
      range.lower = anyLow ? std::min(range.lower, t.low) : t.low;
      anyLow = true;
    }
    if (mayBeHighest[m]) {
      range.upper = anyHigh ? std::max(range.upper, t.high) : t.high;
      anyHigh = true;
    }
  }
  return range;
}

/// The extent of the corners 1..count widened by `radius`, the tolerance from the region's
/// size; not found when there is none to take (no corner, a corner or the radius not finite, a
/// negative radius).
RegionExtent findExtent(Complex resultValue, int cornerCount, const RegionPolygon& corners,
                        float radius, double size) {
  RegionExtent e;
  const int count = std::clamp(cornerCount, 0, kMaxCorners);
  if (count == 0 || !std::isfinite(radius) || radius < 0.0F) return e;
  for (int m = 1; m <= count; ++m) {
    if (!std::isfinite(corners[m].re) || !std::isfinite(corners[m].im)) return e;
  }
  e.found = true;
  e.radius = radius;
  e.nearest = originDistanceFromCorners({count, corners});
  e.tolerance = kRegionSizeTolerance * size;
  e.phaseTolerance = e.tolerance / std::hypot(double(resultValue.re), double(resultValue.im));
  e.lowerMagnitude = std::max(0.0, e.nearest - e.radius);
  e.upperMagnitude = farthestDistance(count, corners) + e.radius;
  e.holdsOrigin = e.nearest <= e.radius;
  if (e.holdsOrigin) return e;

  // Outside the region the origin sees each corner's disc within asin(r / |corner|) of the
  // corner's direction; the region lies within pi of the result value's phase p.
  e.resultPhase = arctangent(resultValue.im, resultValue.re);
  const TangentRange range = tangentRange(count, corners, e.resultPhase, radius);
  e.lowerPhase = range.lower;
  e.upperPhase = range.upper;
  return e;
}

}  // namespace

TangentRange tangentRange(int count, const RegionPolygon& corners, float resultPhase,
                          float radius) {
  count = std::clamp(count, 0, kMaxCorners);
  bool mayBeLowest[kMaxCorners + 1];
  bool mayBeHighest[kMaxCorners + 1];
  if (!tangentCandidates(count, corners, resultPhase, radius, mayBeLowest, mayBeHighest)) {
    return tangentRangeOverEveryCorner(count, corners, resultPhase, radius);
  }
  return tangentExtremes(count, corners, resultPhase, radius, mayBeLowest, mayBeHighest);
}

TangentRange tangentRangeOverEveryCorner(int count, const RegionPolygon& corners, float resultPhase,
                                         float radius) {
  count = std::clamp(count, 0, kMaxCorners);
  bool every[kMaxCorners + 1];
  std::fill(every, every + kMaxCorners + 1, true);
  return tangentExtremes(count, corners, resultPhase, radius, every, every);
}

RegionExtent regionExtent(const PointRegion& region) {
  return findExtent(region.resultValue, region.corners.count, region.corners.vertex,
                    region.discRadius, sizeOf(region));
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
