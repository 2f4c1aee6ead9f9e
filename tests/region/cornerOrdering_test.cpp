#include "region/cornerOrdering.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "regionTestSupport.hpp"

namespace solbound {
namespace {

using test::polygonOf;
using test::verticesAre;

TEST(SortVerticesByAngle, AscendingAngleFromNextToMinusPi) {
  struct Case {
    std::vector<Complex> input;
    std::vector<int> order;  // input numbers at the output positions
  };
  auto at = [](double angle) {
    return Complex{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
  };
  const Case cases[] = {
      {{at(0.5), at(-3), at(3), at(-0.5)}, {2, 4, 1, 3}},
      // On the negative real axis the sign of the zero imaginary part decides: -pi comes
      // first, pi last.
      {{{0, 1}, {-1, 0}, {0, -1}, {-1, -0.0F}, {1, 0}}, {4, 3, 5, 1, 2}},
      // Equal angles keep their input order.
      {{{1, 1}, {-1, 0}, {2, 2}, {0, -1}, {3, 3}}, {4, 1, 3, 5, 2}},
      {{{0.5F, 0.25F}}, {1}},
  };
  for (const Case& c : cases) {
    const RegionPolygon input = polygonOf(c.input);
    std::vector<Complex> expected;
    for (const int i : c.order) expected.push_back(input[i]);
    const int count = static_cast<int>(c.input.size());
    const Polygon sorted = sortVerticesByAngle(test::counted(input, count));
    EXPECT_TRUE(verticesAre(sorted.vertex, sorted.count, expected));
  }
}

TEST(SortVerticesByAngle, EmptyPolygonGivesNoVertices) {
  const Polygon sorted = sortVerticesByAngle(test::counted(polygonOf({{1, 1}}), 0));
  EXPECT_EQ(sorted.count, 0);
  EXPECT_EQ(sorted.vertex[1], Complex{});
}

TEST(SortVerticesByAngle, RegionWithTheOriginAtACornerIsOrderedAroundItsInside) {
  // The parallelogram 0, 1, 1 + j, j seen from the origin would put 0 (angle 0) between the
  // others; ordered around its centre it comes out counter-clockwise.
  const RegionPolygon input = polygonOf({{1, 0}, {0, 1}, {0, 0}, {1, 1}});
  const RegionPolygon result = sortVerticesByAngle(test::counted(input, 4)).vertex;
  EXPECT_TRUE(verticesAre(result, 4, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

TEST(SortVerticesByAngle, NotANumberVerticesComeLastInInputOrder) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const RegionPolygon input = polygonOf({{nan, 1}, {0, -1}, {1, nan}, {-1, 0}});
  const RegionPolygon result = sortVerticesByAngle(test::counted(input, 4)).vertex;
  EXPECT_EQ(result[1], (Complex{0, -1}));
  EXPECT_EQ(result[2], (Complex{-1, 0}));
  EXPECT_TRUE(std::isnan(result[3].re) && result[3].im == 1.0F);
  EXPECT_TRUE(result[4].re == 1.0F && std::isnan(result[4].im));
}

}  // namespace
}  // namespace solbound
