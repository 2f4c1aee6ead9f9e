#include "region/polygonGeometry.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace solbound {
namespace {

std::vector<Complex> hullOf(std::vector<Complex> points) {
  std::vector<Complex> hull(2 * points.size() + 2);
  const int n = convexHull(points, hull);
  hull.resize(static_cast<std::size_t>(n));
  return hull;
}

TEST(ConvexHull, CornersOfVeryDifferentSizeAreKept) {
  // A small square around the origin and one point thirty orders of magnitude away: the turn at
  // each corner must be decided exactly, or the far corner of the square is dropped.
  const std::vector<Complex> hull =
      hullOf({{-1e-8F, -1e-8F}, {1e-8F, -1e-8F}, {1e-8F, 1e-8F}, {-1e-8F, 1e-8F}, {1e30F, 3e22F}});
  const std::vector<Complex> expected{
      {-1e-8F, -1e-8F}, {1e-8F, -1e-8F}, {1e30F, 3e22F}, {-1e-8F, 1e-8F}};
  EXPECT_EQ(hull, expected);
}

TEST(ConvexHull, FlatAndSinglePointSets) {
  EXPECT_EQ(hullOf({{1, 1}, {1, 1}}), (std::vector<Complex>{{1, 1}}));
  EXPECT_EQ(hullOf({{2, 2}, {0, 0}, {1, 1}}), (std::vector<Complex>{{0, 0}, {2, 2}}));
  EXPECT_EQ(hullOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5F, 0.5F}}),
            (std::vector<Complex>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

TEST(DistanceFromLine, WorkedCases) {
  struct Case {
    float x, y, dx, dy;
    float expected;
  };
  const Case cases[] = {
      {1, 1, 2, 1, static_cast<float>(1.0 / std::sqrt(5.0))},
      {1, -1, 2, 1, static_cast<float>(3.0 / std::sqrt(5.0))},
      {-3, 5, 0, 2, 3.0F},      // along the imaginary axis: |x|
      {-3, 5, -0.0F, 2, 3.0F},  // a negative zero is the imaginary axis too
      {0, 0, 1, 1, 0.0F},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(distanceFromLine(c.x, c.y, c.dx, c.dy), c.expected)
        << c.x << " " << c.y << " " << c.dx << " " << c.dy;
  }
}

}  // namespace
}  // namespace solbound
