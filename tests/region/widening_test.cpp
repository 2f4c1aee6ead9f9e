#include "region/widening.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "region/contributions.hpp"
#include "regionTestSupport.hpp"

namespace solbound {
namespace {

using test::polygonOf;
using test::verticesAre;

const float kThreeHalvesPi = rnd(1.5 * double(kPi));

/// The widening's region under short names: the shifted corners with their closing copy, the
/// widened vertices and their count.
struct Widened {
  int count = 0;
  RegionPolygon polygon{};
  RegionPolygon result{};
  CornerArcTable arcs{};
  EdgeTable edges{};
  int zeroLengthEdges = 0;
};

Widened widen(const std::vector<Complex>& corners, Complex resultValue, float radius) {
  const int count = static_cast<int>(corners.size());
  const PointRegion region =
      widenByDisc(test::counted(polygonOf(corners), count), resultValue, radius);
  EXPECT_EQ(region.corners.count, count);
  EXPECT_EQ(region.discRadius, radius);
  return {region.widened.count, region.corners.vertex, region.widened.vertex,
          region.arcs,          region.edges,          region.zeroLengthEdges};
}

const std::vector<Complex> kSquare = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

void expectUnusedRows(const Widened& w, int from, float radius) {
  for (int i = from; i <= kMaxCorners; ++i) {
    EXPECT_EQ(w.arcs[i], (CornerArc{0, 0, 0, 0, radius, 0, 0})) << "arc row " << i;
    EXPECT_EQ(w.edges[i], (Edge{0, 0})) << "edge row " << i;
  }
}

TEST(WidenByDisc, SquareGetsMovedEdgesAndQuarterArcs) {
  const Widened w = widen(kSquare, {0, 0}, 0.5F);
  EXPECT_TRUE(verticesAre(w.result, w.count,
                          {{-1, -1.5F},
                           {1, -1.5F},
                           {1.5F, -1},
                           {1.5F, 1},
                           {1, 1.5F},
                           {-1, 1.5F},
                           {-1.5F, 1},
                           {-1.5F, -1}}));
  const CornerArc expected[] = {
      {8, 1, -1, -1, 0.5F, kPi, kThreeHalvesPi},  // across the negative real axis
      {2, 3, 1, -1, 0.5F, -kHalfPi, 0},
      {4, 5, 1, 1, 0.5F, 0, kHalfPi},
      {6, 7, -1, 1, 0.5F, kHalfPi, kPi},
  };
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(w.arcs[i], expected[i - 1]) << "arc row " << i;
    EXPECT_EQ(w.edges[i], (Edge{2 * i - 1, 2 * i})) << "edge row " << i;
  }
  expectUnusedRows(w, 5, 0.5F);
  EXPECT_TRUE(verticesAre(w.polygon, 5, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}));
  EXPECT_EQ(w.zeroLengthEdges, 0);
}

TEST(WidenByDisc, ShiftMovesEverythingButTheAngles) {
  const Complex value{0.2F, 0.1F};
  const Widened plain = widen(kSquare, {0, 0}, 0.5F);
  const Widened moved = widen(kSquare, value, 0.5F);
  for (int m = 1; m <= 5; ++m) {
    EXPECT_EQ(moved.polygon[m], add(value, kSquare[static_cast<std::size_t>(m - 1) % 4]));
  }
  for (int i = 1; i <= 8; ++i) {
    EXPECT_NEAR(moved.result[i].re, plain.result[i].re + 0.2, 1e-6);
    EXPECT_NEAR(moved.result[i].im, plain.result[i].im + 0.1, 1e-6);
  }
  for (int m = 1; m <= 4; ++m) {
    EXPECT_EQ(moved.arcs[m].centreRe, moved.polygon[m].re);
    EXPECT_EQ(moved.arcs[m].centreIm, moved.polygon[m].im);
    EXPECT_EQ(moved.arcs[m].startAngle, plain.arcs[m].startAngle);
    EXPECT_EQ(moved.arcs[m].endAngle, plain.arcs[m].endAngle);
  }
}

TEST(WidenByDisc, ZeroRadiusLeavesTheCorners) {
  const Widened w = widen(kSquare, {0, 0}, 0.0F);
  for (int m = 1; m <= 4; ++m) {
    EXPECT_EQ(w.result[2 * m - 1], w.polygon[m]);
    EXPECT_EQ(w.result[2 * m], w.polygon[m + 1]);
    EXPECT_EQ(w.arcs[m].startAngle, 0.0F);
    EXPECT_EQ(w.arcs[m].endAngle, 0.0F);
  }
  expectUnusedRows(w, 5, 0.0F);
}

TEST(WidenByDisc, EveryArcRowCarriesTheRadius) {
  const Widened w = widen(kSquare, {0, 0}, 0.028F);
  for (int i = 1; i <= kMaxCorners; ++i) EXPECT_EQ(w.arcs[i].radius, 0.028F) << i;
}

TEST(DiscRadius, IsTheCoefficientsModulusTimesTheLoadRadius) {
  // |3 + 4j| = 5 exactly, and each product below is exact in float.
  EXPECT_EQ(discRadius({3, 4}, 0.5F), 2.5F);
  EXPECT_EQ(discRadius({-3, 4}, 0.25F), 1.25F);
  EXPECT_EQ(discRadius({0, 0}, 0.028F), 0.0F);
  // 0.1 * 0.1 is rounded once, from the double product of the two floats.
  EXPECT_EQ(discRadius({0.1F, 0}, 0.1F), rnd(double(0.1F) * double(0.1F)));
}

TEST(WidenByDisc, RepeatedCornerIsReportedAndTakesTheNormalBeforeIt) {
  // Corner 2 is repeated: its zero-length edge is reported once and continues the edge before
  // it, so the corner's quarter arc is drawn at the second copy.
  const Widened w = widen({{-1, -1}, {1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {0, 0}, 0.5F);
  EXPECT_EQ(w.zeroLengthEdges, 1);
  EXPECT_EQ(w.count, 10);
  EXPECT_EQ(w.result[3], (Complex{1, -1.5F}));
  EXPECT_EQ(w.result[4], (Complex{1, -1.5F}));
  EXPECT_EQ(w.arcs[2].startAngle, -kHalfPi);
  EXPECT_EQ(w.arcs[2].endAngle, -kHalfPi);
  EXPECT_EQ(w.arcs[3].startAngle, -kHalfPi);
  EXPECT_EQ(w.arcs[3].endAngle, 0.0F);
  EXPECT_EQ(w.edges[5], (Edge{9, 10}));
}

TEST(WidenByDisc, RepeatedFirstCornerTakesTheNormalOfTheClosingEdge) {
  const Widened w = widen({{-1, -1}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {0, 0}, 0.5F);
  EXPECT_EQ(w.zeroLengthEdges, 1);
  EXPECT_EQ(w.result[1], (Complex{-1.5F, -1}));
  EXPECT_EQ(w.result[2], (Complex{-1.5F, -1}));
  EXPECT_EQ(w.arcs[1].startAngle, kPi);
  EXPECT_EQ(w.arcs[1].endAngle, kPi);
  EXPECT_EQ(w.arcs[2].startAngle, kPi);
  EXPECT_EQ(w.arcs[2].endAngle, kThreeHalvesPi);
}

TEST(WidenByDisc, CornersThatMeetOnlyAfterTheMoveKeepTheirDirection) {
  // A square of 2e-6 around 50: moved, the real parts all round to 50, so the two horizontal
  // edges collapse. Their normals still come from the unmoved corners, and the boundary is the
  // rounded square it should be.
  const float d = 1e-6F;
  const Widened w = widen({{-d, -d}, {d, -d}, {d, d}, {-d, d}}, {50, 0}, 0.5F);
  EXPECT_EQ(w.zeroLengthEdges, 2);
  EXPECT_EQ(w.polygon[1], w.polygon[2]);
  EXPECT_EQ(w.result[1], (Complex{50, rnd(-0.5 - double(d))}));
  EXPECT_EQ(w.result[2], w.result[1]);
  EXPECT_EQ(w.result[5], (Complex{50, rnd(0.5 + double(d))}));
  const Widened square = widen(kSquare, {0, 0}, 0.5F);
  for (int m = 1; m <= 4; ++m) {
    EXPECT_EQ(w.arcs[m].startAngle, square.arcs[m].startAngle) << m;
    EXPECT_EQ(w.arcs[m].endAngle, square.arcs[m].endAngle) << m;
  }
}

TEST(WidenByDisc, ArcWiderThanPiIsTurnedTheOtherWay) {
  // A thin triangle with its sharp corner first: there the normal turns from 2.976 (incoming)
  // counter-clockwise to -0.322 (outgoing); the plain range [-0.322, 2.976] would be the
  // complement of that arc. The other two corners keep their plain ranges, one of them with
  // normal angles in (-pi/2, 0) and [pi/2, pi].
  const Widened w = widen({{0, -1}, {1, 2}, {0.5F, 2}}, {0, 0}, 1.0F);
  const double incoming = std::atan2(0.5, -3.0);
  const double outgoing = std::atan2(-1.0, 3.0);
  EXPECT_NEAR(w.arcs[1].startAngle, incoming, 1e-5);
  EXPECT_NEAR(w.arcs[1].endAngle, outgoing + 2 * M_PI, 1e-5);
  EXPECT_NEAR(w.arcs[2].startAngle, outgoing, 1e-5);
  EXPECT_EQ(w.arcs[2].endAngle, kHalfPi);
  EXPECT_EQ(w.arcs[3].startAngle, kHalfPi);
  EXPECT_NEAR(w.arcs[3].endAngle, incoming, 1e-5);
  expectUnusedRows(w, 4, 1.0F);
}

TEST(WidenByDisc, PointBecomesTheWholeCircle) {
  const Widened w = widen({{0.25F, 0.5F}}, {1, 0}, 0.5F);
  EXPECT_EQ(w.count, 2);
  EXPECT_EQ(w.zeroLengthEdges, 1);
  EXPECT_EQ(w.result[1], (Complex{1.25F, 0}));
  EXPECT_EQ(w.result[2], (Complex{1.25F, 0}));
  EXPECT_EQ(w.arcs[1], (CornerArc{2, 1, 1.25F, 0.5F, 0.5F, -kHalfPi, kThreeHalvesPi}));
  EXPECT_EQ(w.edges[1], (Edge{1, 2}));
  expectUnusedRows(w, 2, 0.5F);
}

TEST(WidenByDisc, SegmentGetsAHalfCircleAtEachEnd) {
  const Widened w = widen({{-1, 0}, {1, 0}}, {0, 0}, 0.5F);
  EXPECT_EQ(w.zeroLengthEdges, 0);
  EXPECT_TRUE(verticesAre(w.result, 4, {{-1, -0.5F}, {1, -0.5F}, {1, 0.5F}, {-1, 0.5F}}));
  // Corner 1 at -1: from the upward normal of the edge arriving there round to the downward one.
  EXPECT_EQ(w.arcs[1].startAngle, kHalfPi);
  EXPECT_EQ(w.arcs[1].endAngle, kThreeHalvesPi);
  EXPECT_EQ(w.arcs[2].startAngle, -kHalfPi);
  EXPECT_EQ(w.arcs[2].endAngle, kHalfPi);
  expectUnusedRows(w, 3, 0.5F);
}

TEST(WidenByDisc, VerticesNextToTheOriginSnapAfterTheTables) {
  const float d = 5e-8F;
  const Widened w = widen({{-d, -d}, {d, -d}, {d, 2}, {-d, 2}}, {0, 0}, 0.0F);
  EXPECT_TRUE(verticesAre(w.result, w.count,
                          {{0, 0}, {0, 0}, {0, 0}, {d, 2}, {d, 2}, {-d, 2}, {-d, 2}, {0, 0}}));
  EXPECT_EQ(w.arcs[1].centreRe, -d);
  EXPECT_EQ(w.arcs[1].centreIm, -d);
}

TEST(WidenByDisc, NotANumberStaysWithinTheTables) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Widened w = widen({{nan, nan}, {nan, nan}, {nan, nan}}, {0, 0}, 0.5F);
  EXPECT_EQ(w.count, 6);
  EXPECT_EQ(w.zeroLengthEdges, 0);
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(std::isnan(w.result[i].re));
  EXPECT_EQ(w.edges[3], (Edge{5, 6}));
  expectUnusedRows(w, 4, 0.5F);
}

}  // namespace
}  // namespace solbound
