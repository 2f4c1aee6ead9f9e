#include "summary/originWithinWidenedRegion.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>

#include "testSupport.hpp"

namespace solbound {
namespace {

TEST(OriginWithinWidenedRegion, DistanceFromTheCornerPolygonAgainstTheRadius) {
  struct Case {
    const char* name;
    std::initializer_list<Complex> corners;
    float radius;
    bool within;
  };
  const Case cases[] = {
      {"inside a square, no disc", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 0.0F, true},
      {"on a vertex, no disc", {{0, 0}, {1, 0}, {1, 1}}, 0.0F, true},
      {"on an edge, no disc", {{-1, 0}, {1, 0}, {0, 1}}, 0.0F, true},
      {"0.25 from an edge, radius 0.25", {{-1, 0.25F}, {1, 0.25F}, {0, 1}}, 0.25F, true},
      {"0.25 from an edge, radius below", {{-1, 0.25F}, {1, 0.25F}, {0, 1}}, 0.2499999F, false},
      {"0.625 from a vertex, radius 0.625", {{0.375F, 0.5F}, {1, 0.5F}, {1, 1}}, 0.625F, true},
      {"0.625 from a vertex, radius below", {{0.375F, 0.5F}, {1, 0.5F}, {1, 1}}, 0.6249999F, false},
      {"beyond the end of an edge", {{1, 0}, {2, 0}, {2, 1}}, 0.9F, false},
      {"one corner", {{0.375F, 0.5F}}, 0.625F, true},
      {"one corner, radius below", {{0.375F, 0.5F}}, 0.6249999F, false},
      {"two corners, origin on the segment", {{-1, -1}, {1, 1}}, 0.0F, true},
      {"two corners, origin off the segment", {{-1, -0.875F}, {1, 1.125F}}, 0.0F, false},
      {"corners on a line through the origin", {{1, 0}, {2, 0}, {3, 0}}, 0.5F, false},
      {"a repeated corner, origin inside", {{-1, -1}, {1, -1}, {1, -1}, {0, 1}}, 0.0F, true},
      // Corners of equal angle keep their input order when sorted, so a list can step back by
      // one unit in the last place along an edge: the origin is still inside.
      {"a step back along the top edge",
       {{1, -1}, {1, 1}, {0.5F, 1}, {std::nextafter(0.5F, 1.0F), 1}, {-1, 1}, {-1, -1}},
       0.0F,
       true},
      {"corners listed in any order", {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}}, 0.0F, true},
      {"the origin outside, listed in any order", {{2, 1}, {1, -1}, {1, 1}, {2, -1}}, 0.9F, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Polygon corners;
    for (const Complex& corner : c.corners) corners.vertex[++corners.count] = corner;
    EXPECT_EQ(originWithinWidenedRegion(corners, c.radius), c.within);
  }
}

TEST(OriginWithinWidenedRegion, NoCornersHoldNothing) {
  Polygon corners;
  EXPECT_FALSE(originWithinWidenedRegion(corners, 1.0F));
  EXPECT_TRUE(std::isnan(originDistanceFromCorners(corners)));
  corners.vertex[1] = {1.0F, std::numeric_limits<float>::infinity()};
  corners.count = 1;
  EXPECT_TRUE(std::isnan(originDistanceFromCorners(corners)));
}

TEST(OriginDistanceFromCorners, DistanceOfTheHull) {
  struct Case {
    const char* name;
    std::initializer_list<Complex> corners;
    double distance;
  };
  const Case cases[] = {
      {"inside a square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 0.0},
      {"from an edge", {{-1, 0.25F}, {1, 0.25F}, {0, 1}}, 0.25},
      {"from a vertex", {{0.375F, 0.5F}, {1, 0.5F}, {1, 1}}, 0.625},
      {"from the inside of a slanted edge", {{4, 0}, {0, 3}, {4, 3}}, 2.4},
      {"one corner", {{-3, 4}}, 5.0},
      {"corners on a line through the origin", {{1, 0}, {2, 0}, {3, 0}}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Polygon corners;
    for (const Complex& corner : c.corners) corners.vertex[++corners.count] = corner;
    EXPECT_DOUBLE_EQ(originDistanceFromCorners(corners), c.distance);
  }
}

// The smallest hypot over every pair of corners, each of the pair's segment's nearest point to
// the origin: the plain form of the distance, which takes hypot for every pair.
double plainDistance(int count, const RegionPolygon& corners) {
  double nearest = std::numeric_limits<double>::infinity();
  for (int i = 1; i <= count; ++i) {
    for (int j = i; j <= count; ++j) {
      const Complex a = corners[i];
      const Complex b = corners[j];
      const double ex = double(b.re) - a.re;
      const double ey = double(b.im) - a.im;
      const double lengthSquared = ex * ex + ey * ey;
      double s = 0.0;
      if (lengthSquared > 0.0) s = std::clamp(-(a.re * ex + a.im * ey) / lengthSquared, 0.0, 1.0);
      nearest = std::min(nearest, std::hypot(a.re + s * ex, a.im + s * ey));
    }
  }
  return nearest;
}

TEST(OriginDistanceFromCorners, SameBitsAsHypotForEveryPair) {
  // Random and degenerate corner sets that keep the origin outside their hull: clouds at every
  // scale from subnormal to near overflow, corners on one line (many pairs of nearly equal
  // distance), repeated corners, zero coordinates, clouds of two scales thirty orders apart.
  std::mt19937 rng(20261220U);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> countOf(1, kMaxCorners);
  std::uniform_int_distribution<int> kindOf(0, 5);
  std::uniform_int_distribution<int> exponentOf(-140, 125);
  long compared = 0;
  long pairs = 0;
  for (int polygon = 0; polygon < 200000; ++polygon) {
    const int count = countOf(rng);
    const int kind = kindOf(rng);
    const double scale = std::ldexp(1.0, exponentOf(rng));
    const double offset = (1.0 + unit(rng)) * scale;  // keeps the cloud right of the origin
    RegionPolygon corners{};
    for (int m = 1; m <= count; ++m) {
      double x = offset + scale * unit(rng);
      double y = scale * unit(rng);
      if (kind == 1) x = offset;                   // one vertical line
      if (kind == 2 && m > 1 && rng() % 2 == 0) {  // repeats
        corners[m] = corners[m - 1];
        continue;
      }
      if (kind == 3 && rng() % 3 == 0) y = 0.0;  // on the real axis
      if (kind == 4 && m % 2 == 0) {             // a second scale
        x = offset * 1e-30 + scale * 1e-30 * unit(rng);
        y = 1e-30 * y;
      }
      if (kind == 5) y = x * 0.75 + scale * 1e-6 * unit(rng);  // nearly one slanted line
      corners[m] = {static_cast<float>(x), static_cast<float>(y)};
      if (!std::isfinite(corners[m].re)) corners[m].re = 3.0e38F;
    }
    const double fast = originDistanceFromCorners({count, corners});
    const double plain = plainDistance(count, corners);
    if (fast == 0.0) continue;  // the hull holds the origin (only after rounding onto an axis)
    ++compared;
    pairs += count * (count + 1) / 2;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(plain))
        << "polygon " << polygon << " kind " << kind << " count " << count;
  }
  EXPECT_GT(compared, 120000);
  EXPECT_GT(pairs, 10000000);
}

}  // namespace
}  // namespace solbound
