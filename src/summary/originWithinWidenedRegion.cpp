#include "summary/originWithinWidenedRegion.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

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

/// A line through the origin that may have every corner on one side: its normal D (here the
/// corners' sum), and reach, the largest |re| + |im| of a corner. Each D . C is worked out within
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

/// The pair of corners whose nearest point comes nearest: its hypot. Only the pairs whose plain
/// squared distance comes within kCandidateMargin of the smallest one can give the smallest
/// hypot, so hypot is taken for those alone (`squares` holds the pairs' squares in `order`).
double smallestCandidateHypot(std::span<const double> squares, double smallestSquare,
                              const auto& pairAt) {
  const double candidateSquare = smallestSquare * (1.0 + kCandidateMargin) + kUnderflowSlack;
  double nearest = std::numeric_limits<double>::infinity();
  // Many pairs share their nearest point (a corner and each segment that ends in it): a point
  // already taken gives the same hypot again.
  constexpr int kRemembered = 8;
  NearestPoint taken[kRemembered];
  int takenCount = 0;
  for (std::size_t k = 0; k < squares.size(); ++k) {
    if (squares[k] > candidateSquare) continue;
    const NearestPoint q = pairAt(k);
    const auto same = [&](const NearestPoint& t) { return t.x == q.x && t.y == q.y; };
    if (std::any_of(taken, taken + takenCount, same)) continue;
    if (takenCount < kRemembered) taken[takenCount++] = q;
    nearest = std::min(nearest, std::hypot(q.x, q.y));
  }
  return nearest;
}

/// The nearest point of the segments between corners that follow each other (the last before
/// the first): for corners in order around a convex region, the region's nearest point. Its
/// direction is then the normal of a line with every corner on one side.
NearestPoint nearestAlongBoundary(int count, const RegionPolygon& corners) {
  NearestPoint best = nearestOnSegment(corners[count], corners[1]);
  double bestSquare = best.x * best.x + best.y * best.y;
  for (int i = 1; i < count; ++i) {
    const NearestPoint q = nearestOnSegment(corners[i], corners[i + 1]);
    const double square = q.x * q.x + q.y * q.y;
    if (square < bestSquare) {
      best = q;
      bestSquare = square;
    }
  }
  return best;
}

/// The smallest hypot over the pairs, as below, where the line D has every corner clearly on one
/// side; negative where it has not. With every computed D . C above slack = 2^-44 |D| reach the
/// origin lies outside the hull. Every point of the segment between two corners then lies at
/// least (h - slack) / |D| from the origin, h the smaller computed D . C of its ends, and its
/// computed hypot is at most 2^-46 reach below its true distance. The pairs are taken from the
/// corners of least D . C on; once that bound exceeds every hypot a pair taken so far can have,
/// no later pair can give a smaller one. A pair's hypot is within 2^-52 of its distance and the
/// root of its plain squared distance within 2^-51, so the root of the smallest square times
/// (1 + 2^-48) bounds the smallest hypot of the pairs taken (kUnderflowSlack added under the
/// root covers squares that lose their precision); the hypot itself is taken only for the
/// candidates among them.
double separatedDistance(int count, const RegionPolygon& corners, const SeparatingLine& line) {
  const auto [dx, dy, reach] = line;
  const double length = std::sqrt(dx * dx + dy * dy);
  const double slack = 0x1p-44 * length * reach;
  if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(slack)) return -1.0;
  double h[kMaxCorners + 1];
  for (int i = 1; i <= count; ++i) {
    h[i] = dx * corners[i].re + dy * corners[i].im;
    if (!(h[i] > slack)) return -1.0;
  }
  // In the order of the corners' numbers, as every pair is taken below.
  const auto nearest = [&](int i, int j) {
    return i <= j ? nearestOnSegment(corners[i], corners[j])
                  : nearestOnSegment(corners[j], corners[i]);
  };
  std::array<double, kCornerPairs> square;
  std::array<std::array<std::int8_t, 2>, kCornerPairs> pairOf;
  std::size_t taken = 0;
  double smallestSquare = std::numeric_limits<double>::infinity();
  bool done[kMaxCorners + 1] = {};  // taken with every corner not taken before it
  for (int a = 0; a < count; ++a) {
    int i = 0;  // the corner of least D . C not taken yet (a few are taken before the end)
    for (int m = 1; m <= count; ++m) {
      if (!done[m] && (i == 0 || h[m] < h[i])) i = m;
    }
    if ((h[i] - slack) / length * (1.0 - 0x1p-50) - 0x1p-46 * reach >
        std::sqrt(smallestSquare + kUnderflowSlack) * (1.0 + 0x1p-48)) {
      break;
    }
    done[i] = true;
    for (int j = 1; j <= count; ++j) {
      if (done[j] && j != i) continue;
      const NearestPoint q = nearest(i, j);
      square[taken] = q.x * q.x + q.y * q.y;
      pairOf[taken++] = {static_cast<std::int8_t>(i), static_cast<std::int8_t>(j)};
      smallestSquare = std::min(smallestSquare, square[taken - 1]);
    }
  }
  return smallestCandidateHypot(std::span<const double>(square.data(), taken), smallestSquare,
                                [&](std::size_t k) { return nearest(pairOf[k][0], pairOf[k][1]); });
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
  // Any line through the origin with every corner clearly on one side gives the same value;
  // the one normal to the direction of the nearest point along the boundary leaves the fewest
  // pairs to take, the one along the corners' sum holds for more regions.
  const SeparatingLine alongSum = separatingLine(count, corners);
  const NearestPoint boundaryNearest = nearestAlongBoundary(count, corners);
  double separated =
      separatedDistance(count, corners, {boundaryNearest.x, boundaryNearest.y, alongSum.reach});
  if (separated < 0.0) separated = separatedDistance(count, corners, alongSum);
  if (separated >= 0.0) return separated;
  if (hullHoldsOrigin(count, corners)) return 0.0;
  // The nearest point of the hull lies on a hull edge, which joins two corners; every segment
  // between two corners lies within the hull. So the smallest distance over all pairs is the
  // distance from the hull, independent of the order in which the corners are listed. It is
  // the smallest hypot of the pairs' nearest points; hypot is taken only for the pairs whose
  // plain squared distance comes near the smallest one, which gives the same value.
  std::array<double, kCornerPairs> square;
  std::array<std::array<std::int8_t, 2>, kCornerPairs> pairOf;
  double smallestSquare = std::numeric_limits<double>::infinity();
  std::size_t pair = 0;
  for (int i = 1; i <= count; ++i) {
    for (int j = i; j <= count; ++j) {
      const NearestPoint q = nearestOnSegment(corners[i], corners[j]);
      square[pair] = q.x * q.x + q.y * q.y;
      pairOf[pair] = {static_cast<std::int8_t>(i), static_cast<std::int8_t>(j)};
      smallestSquare = std::min(smallestSquare, square[pair++]);
    }
  }
  return smallestCandidateHypot(
      std::span<const double>(square.data(), pair), smallestSquare, [&](std::size_t k) {
        return nearestOnSegment(corners[pairOf[k][0]], corners[pairOf[k][1]]);
      });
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
