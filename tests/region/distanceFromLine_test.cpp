#include "region/polygonGeometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace solbound {
namespace {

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
