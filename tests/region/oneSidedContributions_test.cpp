#include "region/oneSidedContributions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "region/contributions.hpp"
#include "regionTestSupport.hpp"

namespace solbound {
namespace {

using test::polygonOf;
using test::verticesAre;

TEST(AddSegment, MovesTheChainFacingTheSegment) {
  struct Case {
    Complex coefficient;
    std::vector<Complex> expected;
  };
  const Case cases[] = {
      // s = 0.5: the wedge between the extreme vertices 1 and 3 faces s and is moved.
      {{0.5F, 0}, {{1.5F, 1}, {-0.5F, -1}, {1.5F, -1}, {-1, 1}, {1, 1}, {-1, -1}}},
      // s = -0.5 + 0j points at angle pi, outside the wedge: the outer chain and both extreme
      // vertices are moved, the rest stays, and the extreme vertices follow unmoved.
      {{-0.5F, 0}, {{-1.5F, 1}, {0.5F, 1}, {-1.5F, -1}, {1, -1}, {1, 1}, {-1, -1}}},
      // A zero segment returns the vertices unmoved and the two extreme vertices once more.
      {{0, 0}, {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}}},
  };
  for (const Case& c : cases) {
    const RegionPolygon square = polygonOf({{1, 1}, {-1, 1}, {-1, -1}, {1, -1}});
    const Polygon sum = addSegment(test::counted(square, 4), c.coefficient);
    const RegionPolygon& result = sum.vertex;
    const int count = sum.count;
    EXPECT_TRUE(verticesAre(result, count, c.expected)) << c.coefficient.re;
  }
}

TEST(AddSegment, OuterChainMovesAndTheRestFollowsInVertexOrder) {
  // Extreme vertices 5 (distance 2 above the line along s) and 6 (below); s points at pi, away
  // from the wedge between them, so the outer chain 2, 3 moves with both extreme vertices, and
  // the remaining wedge vertices 1 and 4 follow in ascending number.
  const RegionPolygon hexagon = polygonOf({{2, 1}, {-2, 1}, {-2, -1}, {2, -1}, {0, 2}, {0, -2}});
  const Polygon sum = addSegment(test::counted(hexagon, 6), {-0.5F, 0});
  const RegionPolygon& result = sum.vertex;
  const int count = sum.count;
  EXPECT_TRUE(verticesAre(
      result, count,
      {{-2.5F, 1}, {-2.5F, -1}, {-0.5F, 2}, {-0.5F, -2}, {2, 1}, {2, -1}, {0, 2}, {0, -2}}));
}

TEST(AddSegment, RegionWithoutTheOriginInsideGetsTheExactSum) {
  struct Case {
    std::vector<Complex> previous;
    Complex s;
    std::vector<Complex> expected;  // counter-clockwise from the lowest leftmost vertex
  };
  const Case cases[] = {
      // A point grows into the segment from 0 to s.
      {{{0, 0}}, {0, 2}, {{0, 0}, {0, 2}}},
      // A flat region across the segment becomes a parallelogram with the origin on an edge.
      {{{-1, 0}, {1, -0.0F}}, {0, 1}, {{-1, 0}, {1, -0.0F}, {1, 1}, {-1, 1}}},
      // Along its own line the segment only grows longer.
      {{{-1, 0}, {1, 0}}, {0.5F, 0}, {{-1, 0}, {1.5F, 0}}},
      // A region with the origin on its edge: the chain facing s moves, nothing is lost.
      {{{-1, 0}, {1, 0}, {1, 1}, {-1, 1}}, {0, -1}, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
      // A zero segment changes nothing, not even the count.
      {{{-1, 0}, {1, 0}}, {0, 0}, {{-1, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    const int count = static_cast<int>(c.previous.size());
    const Polygon sum = addSegment(test::counted(polygonOf(c.previous), count), c.s);
    EXPECT_TRUE(verticesAre(sum.vertex, sum.count, c.expected)) << c.s.re << " " << c.s.im;
  }
}

TEST(AddSegment, NotANumberGivesNotANumberRegion) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const RegionPolygon square = polygonOf({{1, 1}, {-1, 1}, {-1, -1}, {1, -1}});
  for (const Complex coefficient : {Complex{nan, 0}, Complex{0, nan}}) {
    const Polygon sum = addSegment(test::counted(square, 4), coefficient);
    const RegionPolygon& result = sum.vertex;
    const int count = sum.count;
    ASSERT_EQ(count, 6);
    for (int i = 1; i <= count; ++i) EXPECT_TRUE(std::isnan(result[i].re));
    EXPECT_EQ(result[7], Complex{});
  }
}

TEST(AddSegment, FullPolygonIsPassedOn) {
  RegionPolygon full{};
  for (int i = 1; i <= kMaxPolygonVertices; ++i) full[i] = {float(i), 1};
  const Polygon sum = addSegment(test::counted(full, 47), {1, 0});
  const RegionPolygon& result = sum.vertex;
  const int count = sum.count;
  EXPECT_EQ(count, 47);
  EXPECT_EQ(result[47], full[47]);
}

// A standard's magnitude stays on its side of 1 over the whole deviation, and the one-sided
// segment points where the reflection moves as the magnitude does: its end is the coefficient
// times the change of the magnitude (values exact in float).
TEST(MagnitudeSide, SegmentFollowsTheStandardsMagnitude) {
  struct Case {
    MagnitudeSide side;
    float deviation;
    double fullDeviationMagnitude;
  };
  const Case cases[] = {{MagnitudeSide::kPassive, 0.25F, 0.75},
                        {MagnitudeSide::kLegacy, 0.25F, 1.25},
                        {MagnitudeSide::kPassive, 0.0F, 1.0}};
  const Complex perMagnitude{0.5F, -0.75F};
  for (const Case& c : cases) {
    const double end = c.fullDeviationMagnitude;
    EXPECT_EQ(standardMagnitude(c.side, double(c.deviation)), end);
    for (const double share : {0.0, 0.5, 1.0}) {
      const double magnitude = standardMagnitude(c.side, double(c.deviation), share);
      EXPECT_GE(magnitude, std::fmin(1.0, end));
      EXPECT_LE(magnitude, std::fmax(1.0, end));
    }
    const Complex coefficient = magnitudeSideCoefficient(perMagnitude, c.side);
    EXPECT_EQ(double(coefficient.re) * c.deviation, double(perMagnitude.re) * (end - 1.0));
    EXPECT_EQ(double(coefficient.im) * c.deviation, double(perMagnitude.im) * (end - 1.0));
  }
}

}  // namespace
}  // namespace solbound
