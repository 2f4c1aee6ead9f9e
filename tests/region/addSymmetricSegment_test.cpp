#include "region/twoSidedZonotope.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "common/arctangent.hpp"
#include "regionTestSupport.hpp"

namespace solbound {
namespace {

using test::polygonOf;
using test::verticesAre;

// The parallelogram of a = 1 and b = j in pair order: a + b, -(a + b), a - b, -(a - b).
struct StartSquare {
  RegionPolygon polygon = polygonOf({{1, 1}, {-1, -1}, {1, -1}, {-1, 1}});
  VertexAngles angles{};
  int count = 4;
  StartSquare() {
    for (int i = 1; i <= count; ++i) angles[i] = arctangent(polygon[i].im, polygon[i].re);
  }
};

TEST(AddSymmetricSegment, MovesTheChainFacingTheSegment) {
  struct Case {
    Complex s;
    std::vector<Complex> expected;
  };
  const Case cases[] = {
      // Extreme pair 3, 4; the chain 1, 3, 4 faces +s.
      {{2, 1}, {{3, 2}, {-3, -2}, {3, 0}, {-3, -0.0F}, {1, 2}, {-1, -2}}},
      // The same chain faces -s, so it is moved by -s: the same six vertices.
      {{-2, -1}, {{3, 2}, {-3, -2}, {3, 0}, {-3, -0.0F}, {1, 2}, {-1, -2}}},
      // All distances 1: extreme pair 1, 2; pi/2 lies outside the window, so the chain 1, 2, 3
      // is moved by -s.
      {{0, 3}, {{1, -2}, {-1, 2}, {-1, -4}, {1, 4}, {1, -4}, {-1, 4}}},
  };
  for (const Case& c : cases) {
    StartSquare square;
    ASSERT_TRUE(addSymmetricSegment(c.s, 20, square.polygon, square.angles, square.count));
    EXPECT_TRUE(verticesAre(square.polygon, square.count, c.expected)) << c.s.re << " " << c.s.im;
    for (int i = 1; i <= square.count; ++i) {
      EXPECT_EQ(square.angles[i], arctangent(square.polygon[i].im, square.polygon[i].re));
    }
  }
}

TEST(AddSymmetricSegment, ZeroSegmentRepeatsTheExtremePair) {
  // With s = 0 the distance is |Re|: vertex 1 is the first of greatest distance, and the chain
  // 1, 2, 3 is copied unmoved, so the pair 1, 2 is present twice.
  StartSquare square;
  ASSERT_TRUE(addSymmetricSegment({0, 0}, 20, square.polygon, square.angles, square.count));
  EXPECT_TRUE(verticesAre(square.polygon, square.count,
                          {{1, 1}, {-1, -1}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}}));
}

TEST(AddSymmetricSegment, RefusesToGrowPastTheLimit) {
  StartSquare square;
  const StartSquare before;
  EXPECT_FALSE(addSymmetricSegment({2, 1}, 5, square.polygon, square.angles, square.count));
  EXPECT_EQ(square.count, 4);
  EXPECT_TRUE(square.polygon == before.polygon);
}

}  // namespace
}  // namespace solbound
