#include "summary/originWithinWidenedRegion.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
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
    // Corners on both sides settle it for this line: the rest are not looked at.
    for (int j = 1; j <= count && !(anyLeft && anyRight); ++j) {
      const double side = cross(p, corners[j]);
      anyLeft = anyLeft || side > 0.0;
      anyRight = anyRight || side < 0.0;
      oppositeRay = oppositeRay || (side == 0.0 && dot(p, corners[j]) < 0.0);
    }
    if (!(anyLeft && anyRight) && !oppositeRay) return false;
  }
  return true;
}

/// The point of the segment from a to b nearest to the origin.
struct NearestPoint {
  double x = 0.0;
  double y = 0.0;
};
NearestPoint nearestOnSegment(Complex a, Complex b) {
  const double ex = double(b.re) - a.re;
  const double ey = double(b.im) - a.im;
  const double lengthSquared = ex * ex + ey * ey;
  // The clamped quotient -(a . e) / |e|^2; no division where the clamp decides (a rounded
  // quotient is at most 0 or at least 1 exactly when the dividend is).
  const double along = -(a.re * ex + a.im * ey);
  double s = 0.0;
  if (lengthSquared > 0.0 && along > 0.0) s = along >= lengthSquared ? 1.0 : along / lengthSquared;
  return {a.re + s * ex, a.im + s * ey};
}

// A pair whose rounded squared distance exceeds the smallest one by more than this part, plus
// kUnderflowSlack, cannot give the smallest hypot: the squares are within 1.2e-16 of their
// exact values relative to them, and hypot within 2.3e-16; 1e-12 covers both many times over.
// Below kUnderflowSlack the squares may lose their relative precision, so all such pairs count.
constexpr double kCandidateMargin = 1.0e-12;
constexpr double kUnderflowSlack = 1.0e-300;

constexpr std::size_t kCornerPairs = kMaxCorners * (kMaxCorners + 1) / 2;  // j >= i

/// A line through the origin that may have every corner on one side: its normal D, the corners'
/// sum, and reach, the largest |re| + |im| of a corner. Each D . C is worked out within
/// 2 u |D| reach of the exact one.
struct SeparatingLine {
  double dx = 0.0;
  double dy = 0.0;
  double reach = 0.0;
};

SeparatingLine separatingLine(int count, const RegionPolygon& corners) {
  SeparatingLine line;
  for (int i = 1; i <= count; ++i) {
    line.dx += corners[i].re;
    line.dy += corners[i].im;
    line.reach =
        std::max(line.reach, std::fabs(double(corners[i].re)) + std::fabs(double(corners[i].im)));
  }
  return line;
}

/// Whether that line has every corner farther than the radius on one side. Each computed
/// distance from a segment between corners is at most 2^-48 reach below the true one, so where
/// the least D . C exceeds |D| (radius + 2^-44 reach) (1 + 2^-45), the hull holds no point as
/// near as the radius, the origin is not in the hull, and no computed distance from a segment
/// reaches the radius.
bool clearlyApart(int count, const RegionPolygon& corners, float discRadius) {
  const SeparatingLine line = separatingLine(count, corners);
  double least = std::numeric_limits<double>::infinity();
  for (int i = 1; i <= count; ++i) {
    least = std::min(least, line.dx * corners[i].re + line.dy * corners[i].im);
  }
  return least > std::sqrt(line.dx * line.dx + line.dy * line.dy) *
                     (double(discRadius) + 0x1p-44 * line.reach) * (1.0 + 0x1p-45);
}

/// The smallest hypot over the pairs, as below, where that line has every corner clearly on one
/// side; negative where it has not. With every computed D . C above slack = 2^-44 |D| reach the
/// origin lies outside the hull. Every point of the segment between two corners then lies at
/// least (h - slack) / |D| from the origin, h the smaller computed D . C of its ends, and its
/// computed hypot is at most 2^-46 reach below its true distance. The pairs are taken from the
/// corners of least D . C on; once that bound exceeds the smallest hypot found, no later pair
/// can give a smaller one.
double separatedDistance(int count, const RegionPolygon& corners) {
  const auto [dx, dy, reach] = separatingLine(count, corners);
  const double length = std::sqrt(dx * dx + dy * dy);
  const double slack = 0x1p-44 * length * reach;
  if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(slack)) return -1.0;
  double h[kMaxCorners + 1];
  int order[kMaxCorners];  // corners by increasing D . C
  for (int i = 1; i <= count; ++i) {
    h[i] = dx * corners[i].re + dy * corners[i].im;
    if (!(h[i] > slack)) return -1.0;
    int k = i - 1;
    for (; k > 0 && h[order[k - 1]] > h[i]; --k) order[k] = order[k - 1];
    order[k] = i;
  }
  double best = std::numeric_limits<double>::infinity();
  for (int a = 0; a < count; ++a) {
    const int i = order[a];
    if ((h[i] - slack) / length * (1.0 - 0x1p-50) - 0x1p-46 * reach > best) break;
    for (int b = a; b < count; ++b) {
      const int j = order[b];
      // In the order of the corners' numbers, as every pair is taken below.
      const NearestPoint q = i <= j ? nearestOnSegment(corners[i], corners[j])
                                    : nearestOnSegment(corners[j], corners[i]);
      best = std::min(best, std::hypot(q.x, q.y));
    }
  }
  return best;
}

}  // namespace

double originDistanceFromCorners(const Polygon& shiftedCorners) {
  const RegionPolygon& corners = shiftedCorners.vertex;
  const int count = std::clamp(shiftedCorners.count, 0, kMaxCorners);
  if (count == 0) return std::numeric_limits<double>::quiet_NaN();
  for (int i = 1; i <= count; ++i) {
    if (!isFinite(corners[i])) {
      return std::numeric_limits<double>::quiet_NaN();
    }
  }
  const double separated = separatedDistance(count, corners);
  if (separated >= 0.0) return separated;
  if (hullHoldsOrigin(count, corners)) return 0.0;
  // The nearest point of the hull lies on a hull edge, which joins two corners; every segment
  // between two corners lies within the hull. So the smallest distance over all pairs is the
  // distance from the hull, independent of the order in which the corners are listed. It is
  // the smallest hypot of the pairs' nearest points; hypot is taken only for the pairs whose
  // plain squared distance comes near the smallest one, which gives the same value.
  std::array<double, kCornerPairs> square;
  double smallestSquare = std::numeric_limits<double>::infinity();
  std::size_t pair = 0;
  for (int i = 1; i <= count; ++i) {
    for (int j = i; j <= count; ++j) {
      const NearestPoint q = nearestOnSegment(corners[i], corners[j]);
      square[pair] = q.x * q.x + q.y * q.y;
      smallestSquare = std::min(smallestSquare, square[pair++]);
    }
  }
  const double candidateSquare = smallestSquare * (1.0 + kCandidateMargin) + kUnderflowSlack;
  double nearest = std::numeric_limits<double>::infinity();
  pair = 0;
  for (int i = 1; i <= count; ++i) {
    for (int j = i; j <= count; ++j) {
      if (square[pair++] > candidateSquare) continue;
      const NearestPoint q = nearestOnSegment(corners[i], corners[j]);
      nearest = std::min(nearest, std::hypot(q.x, q.y));
    }
  }
  return nearest;
}

bool originWithinWidenedRegion(const Polygon& corners, float discRadius) {
  if (!(discRadius >= 0.0F)) return false;  // a negative radius widens nothing
  if (clearlyApart(std::clamp(corners.count, 0, kMaxCorners), corners.vertex, discRadius)) {
    return false;
  }
  // No corner, or one that is not finite, gives no distance (not a number): not within.
  return originDistanceFromCorners(corners) <= discRadius;
}

}  // namespace solbound
