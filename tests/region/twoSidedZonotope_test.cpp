#include "region/twoSidedZonotope.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "common/arctangent.hpp"
#include "regionTestSupport.hpp"

namespace solbound {
namespace {

using test::RegionInputs;
using test::samePointSet;
using test::scaleOf;
using test::segmentVectors;
using test::zonotopeVertices;

struct Built {
  RegionPolygon polygon{};
  int count = 0;
};

Built build(const RegionInputs& in) {
  const Polygon region = buildSegmentRegion(test::segmentVectors(in));
  return {region.vertex, region.count};
}

std::vector<Complex> generatorsOf(const RegionInputs& in) {
  const auto s = segmentVectors(in);
  return {s.begin(), s.end()};
}

void expectPairOrder(const Built& b) {
  for (int m = 1; 2 * m <= b.count; ++m) {
    EXPECT_TRUE(test::sameBits(b.polygon[2 * m], negate(b.polygon[2 * m - 1]))) << m;
  }
  for (int i = b.count + 1; i <= kMaxPolygonVertices; ++i) EXPECT_EQ(b.polygon[i], Complex{});
}

int distinctPoints(const Built& b) {
  std::set<std::pair<float, float>> points;
  for (int i = 1; i <= b.count; ++i) points.insert({b.polygon[i].re, b.polygon[i].im});
  return static_cast<int>(points.size());
}

TEST(BuildSegmentRegion, RealisticReadingsGiveTheSumOfTheTenSegments) {
  std::mt19937 random(20240611);
  for (int trial = 0; trial < 200; ++trial) {
    const RegionInputs in = test::realisticInputs(random);
    const Built b = build(in);
    ASSERT_EQ(b.count, 20) << trial;
    expectPairOrder(b);
    const auto generators = generatorsOf(in);
    EXPECT_TRUE(
        samePointSet(b.polygon, b.count, zonotopeVertices(generators), 1e-6 * scaleOf(generators)))
        << trial;
  }
}

TEST(BuildSegmentRegion, SignOfOneCoefficientDoesNotChangeTheVertexSet) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 20; ++trial) {
    const RegionInputs in = test::realisticInputs(random);
    const Built b = build(in);
    const auto expected = test::vertexSet(b.polygon, b.count);
    for (int member = 0; member < 10; ++member) {
      RegionInputs flipped = in;
      Complex& c = *flipped.coefficients.members()[static_cast<std::size_t>(member)];
      c = negate(c);
      const Built f = build(flipped);
      EXPECT_EQ(test::vertexSet(f.polygon, f.count), expected) << trial << " " << member;
    }
  }
}

// Cases where adding the segments one at a time fails: the region is built from the segment
// directions instead, and it is still the exact sum, without repeated vertices.
TEST(BuildSegmentRegion, DegenerateContributionsStillGiveTheExactSum) {
  std::mt19937 random(99);
  struct Case {
    const char* what;
    void (*change)(RegionInputs&);
    int count;
  };
  const Case cases[] = {
      {"both phase half-widths of the standards zero",
       [](RegionInputs& in) {
         in.settings.shortPhaseHalfWidthDeg = in.settings.openPhaseHalfWidthDeg = 0;
       },
       16},
      {"all resolution half-widths zero (flat start)",
       [](RegionInputs& in) { in.halfWidths = PointHalfWidths{}; }, 4},
      {"parallel start segments",
       [](RegionInputs& in) {
         in.coefficients.perShortDb = {2 * in.coefficients.perDeviceDb.re,
                                       2 * in.coefficients.perDeviceDb.im};
         in.halfWidths.shortDb = in.halfWidths.deviceDb;
       },
       18},
      {"device dB segment zero", [](RegionInputs& in) { in.halfWidths.deviceDb = 0; }, 18},
      // Real readings: the dB segments lie on the real axis, the phase segments on the
      // imaginary one. One at a time, this flat start would stay at 20 vertices but lose part
      // of the rectangle.
      {"real readings",
       [](RegionInputs& in) {
         const auto members = in.coefficients.members();
         for (std::size_t i = 0; i < 4; ++i) members[i]->im = 0;
         for (std::size_t i = 4; i < 10; ++i) members[i]->re = 0;
       },
       4},
      {"every coefficient real (all segments on one line)",
       [](RegionInputs& in) {
         for (Complex* c : in.coefficients.members()) c->im = 0;
       },
       2},
      {"no contribution at all",
       [](RegionInputs& in) {
         in.halfWidths = PointHalfWidths{};
         in.settings.shortPhaseHalfWidthDeg = in.settings.openPhaseHalfWidthDeg = 0;
       },
       1},
  };
  for (const Case& c : cases) {
    for (int trial = 0; trial < 20; ++trial) {
      RegionInputs in = test::realisticInputs(random);
      c.change(in);
      const Built b = build(in);
      ASSERT_EQ(b.count, c.count) << c.what;
      expectPairOrder(b);
      EXPECT_EQ(distinctPoints(b), b.count) << c.what;
      const auto generators = generatorsOf(in);
      EXPECT_TRUE(samePointSet(b.polygon, b.count, zonotopeVertices(generators),
                               1e-6 * scaleOf(generators)))
          << c.what;
    }
  }
}

TEST(BuildSegmentRegion, FlatStartThatWouldLosePartOfTheRegion) {
  // Real dB segments and imaginary phase segments. Added one at a time to the flat start, these
  // stay at 20 vertices but cover only two thirds of the rectangle that is their sum.
  RegionInputs in;
  SensitivitySet& c = in.coefficients;
  c.perDeviceDb = {0.587513447F, 0};
  c.perShortDb = {-0.711607158F, -0.0F};
  c.perLoadDb = {0.169765234F, 0};
  c.perOpenDb = {0.107429743F, 0};
  const float perDegree = 57.2957795F;
  const float phases[] = {-0.0745236278F, -0.570793509F, 0.786853313F,
                          -0.200331092F,  0.656360388F,  -0.242925882F};
  const auto members = c.members();
  for (std::size_t i = 0; i < 6; ++i) *members[4 + i] = {0, phases[i] * perDegree};
  in.halfWidths = {1, 1, 1, 1, 1, 1, 1, 1};
  in.settings.shortPhaseHalfWidthDeg = in.settings.openPhaseHalfWidthDeg = 1;
  const Built b = build(in);
  ASSERT_EQ(b.count, 4);
  const auto generators = generatorsOf(in);
  EXPECT_TRUE(
      samePointSet(b.polygon, b.count, zonotopeVertices(generators), 1e-6 * scaleOf(generators)));
}

TEST(BuildSegmentRegion, ZeroContributionWithinTheLimitIsKept) {
  // A zero last segment repeats the extreme pair: 20 vertices, two of them repeated.
  std::mt19937 random(5);
  for (int trial = 0; trial < 20; ++trial) {
    RegionInputs in = test::realisticInputs(random);
    in.settings.openPhaseHalfWidthDeg = 0;
    const Built b = build(in);
    ASSERT_EQ(b.count, 20);
    expectPairOrder(b);
    EXPECT_EQ(distinctPoints(b), 18);
    const auto generators = generatorsOf(in);
    EXPECT_TRUE(
        samePointSet(b.polygon, b.count, zonotopeVertices(generators), 1e-6 * scaleOf(generators)));
  }
}

TEST(BuildSegmentRegion, ZeroShortStandardPhaseStaysWithinTheLimit) {
  // Whether the repeated pair is extreme for the last segment depends on the readings: either
  // the count stays 20 with one repeated pair, or the sum is built without the zero segment.
  std::mt19937 random(11);
  for (int trial = 0; trial < 50; ++trial) {
    RegionInputs in = test::realisticInputs(random);
    in.settings.shortPhaseHalfWidthDeg = 0;
    const Built b = build(in);
    ASSERT_TRUE(b.count == 20 || b.count == 18) << b.count;
    EXPECT_EQ(distinctPoints(b), 18);
    const auto generators = generatorsOf(in);
    EXPECT_TRUE(
        samePointSet(b.polygon, b.count, zonotopeVertices(generators), 1e-6 * scaleOf(generators)));
  }
}

TEST(BuildSegmentRegion, NotANumberCoefficientGivesNotANumberRegion) {
  std::mt19937 random(3);
  RegionInputs in = test::realisticInputs(random);
  in.coefficients.perOpenPhase.im = std::numeric_limits<float>::quiet_NaN();
  const Built b = build(in);
  ASSERT_EQ(b.count, 20);
  for (int i = 1; i <= b.count; ++i) {
    EXPECT_TRUE(std::isnan(b.polygon[i].re) && std::isnan(b.polygon[i].im));
  }
  for (int i = 21; i <= kMaxPolygonVertices; ++i) EXPECT_EQ(b.polygon[i], Complex{});
}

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
