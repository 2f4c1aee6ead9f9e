// The region of one point, step by step: the counts the steps leave, and that the region before
// widening is the full sum of the contributions.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "regionTestSupport.hpp"

namespace solbound {
namespace {

using test::RegionInputs;
using test::RegionRun;
using C = std::complex<double>;

// Keeps the edge count next to the run, so a test can check the vertex counts and the edges that
// collapsed to a point from one value.
struct Outcome {
  RegionRun run;
  int zeroLengthEdges = 0;
};

Outcome runSteps(const RegionInputs& in) {
  Outcome o;
  o.run = test::runRegion(in);
  o.zeroLengthEdges = o.run.region.zeroLengthEdges;
  return o;
}

// How far p lies outside the polygon 1..count (0 inside, by the crossing count, so that a
// vertex that rounding has lifted just off a straight edge does not matter); one or two
// vertices are a point or a segment.
double distanceOutside(const RegionPolygon& polygon, int count, C p) {
  // Polygon vertices are numbered from 1; they are widened to double here so the distance
  // arithmetic adds no float rounding of its own.
  auto at = [&](int i) { return C(polygon[i].re, polygon[i].im); };
  // Projects p0 onto the line through a and b and clamps the parameter to the ends. A zero-length
  // segment takes t = 0, which avoids 0/0 and gives the plain distance to a, so a one-vertex
  // polygon works as a point.
  auto toSegment = [](C p0, C a, C b) {
    const C ab = b - a;
    const double len2 = std::norm(ab);
    const double t = len2 == 0 ? 0 : std::clamp(((p0 - a) * std::conj(ab)).real() / len2, 0.0, 1.0);
    return std::abs(p0 - (a + t * ab));
  };
  bool inside = false;
  double nearest = std::numeric_limits<double>::infinity();
  for (int i = 1; i <= count; ++i) {
    const C a = at(i);
    const C b = at(i == count ? 1 : i + 1);
    // The pair of strict comparisons counts a vertex level with p for one side only and skips
    // horizontal edges, so the division below never has a zero denominator. For the square (0,0),
    // (2,0), (2,2), (0,2) and p = (1,1), only the edge at real part 2 lies to the right, giving
    // one toggle and hence inside; p = (3,1) toggles nothing and ends with distance 1.
    if ((a.imag() > p.imag()) != (b.imag() > p.imag()) &&
        p.real() <
            a.real() + (p.imag() - a.imag()) * (b.real() - a.real()) / (b.imag() - a.imag())) {
      inside = !inside;
    }
    nearest = std::min(nearest, toSegment(p, a, b));
  }
  return inside ? 0.0 : nearest;
}

// Every corner of the sum: each two-sided contribution at -1 or +1, each one-sided one at 0 or
// 1, lies in the region before widening. A one-sided segment runs from 0 to -c * extent (a
// passive standard's magnitude below 1), or to +c * extent on the legacy side.
void expectAllVertexSumsInside(const RegionInputs& in, const RegionRun& run) {
  const auto segments = test::segmentVectors(in);
  const SensitivitySet& c = in.coefficients;
  const double side = magnitudeSideSign(in.side);
  const C shortSide(
      side * rnd(double(c.perShortStandardMagnitude.re) * in.settings.shortMagnitudeDeviation),
      side * rnd(double(c.perShortStandardMagnitude.im) * in.settings.shortMagnitudeDeviation));
  const C openSide(
      side * rnd(double(c.perOpenStandardMagnitude.re) * in.settings.openMagnitudeDeviation),
      side * rnd(double(c.perOpenStandardMagnitude.im) * in.settings.openMagnitudeDeviation));
  // By the triangle inequality no vertex sum is longer than this total, which makes the tolerance
  // below relative. If every contribution is zero the tolerance is zero too, and the single sum 0
  // must be matched exactly.
  double scale = std::abs(shortSide) + std::abs(openSide);
  for (const Complex s : segments) scale += std::abs(C(s.re, s.im));
  double worst = 0;
  // Bits 0 to 9 choose the sign of each two-sided segment, bits 10 and 11 switch the one-sided
  // ones on: 4096 sums. For example, signs = 1025 takes +segment 0, minus the other nine, the full
  // short side and no open side.
  for (int signs = 0; signs < (1 << 12); ++signs) {
    C sum = (signs & (1 << 10) ? shortSide : 0.0) + (signs & (1 << 11) ? openSide : 0.0);
    for (int i = 0; i < 10; ++i) {
      const Complex s = segments[static_cast<std::size_t>(i)];
      sum += (signs & (1 << i) ? 1.0 : -1.0) * C(s.re, s.im);
    }
    // The sums carry no result value, so they are compared with the corners built on a result
    // value of 0. Those are also ordered around the origin, which distanceOutside needs because it
    // joins consecutive vertices into edges.
    worst = std::max(worst, distanceOutside(run.sorted, run.countBeforeWidening, sum));
  }
  EXPECT_LE(worst, 1e-6 * scale) << run.afterSegments << " " << run.afterShort << " "
                                 << run.afterOpen;
}

// Takes the cross product of each pair of successive edges. The small negative allowance, scaled
// by the squared extent, lets straight or repeated corners pass despite rounding; fewer than three
// vertices have no turn to check.
void expectCounterClockwise(const RegionRun& run) {
  const int k = run.countBeforeWidening;
  double extent = 0;
  for (int i = 1; i <= k; ++i)
    extent = std::max(extent, std::abs(C(run.sorted[i].re, run.sorted[i].im)));
  for (int i = 1; i <= k && k >= 3; ++i) {
    const Complex a = run.sorted[i];
    // Wraps within the 1-based numbering: with k = 24, i = 23 uses vertices 23, 24, 1 and i = 24
    // uses 24, 1, 2.
    const Complex b = run.sorted[i % k + 1];
    const Complex c = run.sorted[(i + 1) % k + 1];
    const double turn = (double(b.re) - a.re) * (double(c.im) - b.im) -
                        (double(b.im) - a.im) * (double(c.re) - b.re);
    EXPECT_GE(turn, -1e-6 * extent * extent) << "corner " << i % k + 1;
  }
}

// Ten independent two-sided segments give 20 vertices, each one-sided segment adds two, and
// widening doubles 24 to 48.
TEST(RegionSteps, RealisticReadingsFillTheStorageExactly) {
  std::mt19937 random(424242);
  for (int trial = 0; trial < 200; ++trial) {
    RegionInputs in = test::realisticInputs(random);
    // Alternating the side exercises both signs of the one-sided segments.
    in.side = trial % 2 == 1 ? MagnitudeSide::kLegacy : MagnitudeSide::kPassive;
    const Outcome o = runSteps(in);
    ASSERT_EQ(o.run.afterSegments, 20);
    ASSERT_EQ(o.run.afterShort, 22);
    ASSERT_EQ(o.run.afterOpen, 24);
    ASSERT_EQ(o.run.vertexCount, 48);
    EXPECT_EQ(o.zeroLengthEdges, 0);
    expectCounterClockwise(o.run);
    expectAllVertexSumsInside(in, o.run);
  }
}

TEST(RegionSteps, ZeroOneSidedSegmentIsKeptWithItsRepeatedVertices) {
  std::mt19937 random(8);
  for (int trial = 0; trial < 20; ++trial) {
    RegionInputs in = test::realisticInputs(random);
    in.settings.shortMagnitudeDeviation = 0;
    const Outcome o = runSteps(in);
    EXPECT_EQ(o.run.countBeforeWidening, 24);
    EXPECT_EQ(o.run.vertexCount, 48);
    EXPECT_EQ(o.zeroLengthEdges, 2);
    expectAllVertexSumsInside(in, o.run);
  }
}

TEST(RegionSteps, DegenerateReadingsStayWithinTheStorage) {
  struct Case {
    const char* what;
    void (*change)(RegionInputs&);
    std::vector<int> counts;  // after the segments, each one-sided segment, the widening
    int zeroLengthEdges;
  };
  const Case cases[] = {
      {"both phase half-widths of the standards zero",
       [](RegionInputs& in) {
         // Two of the ten two-sided segments vanish, leaving 2 * 8 = 16 vertices before the
         // one-sided ones.
         in.settings.shortPhaseHalfWidthDeg = in.settings.openPhaseHalfWidthDeg = 0;
       },
       {16, 18, 20, 40},
       0},
      {"resolution factor zero",
       [](RegionInputs& in) { in.halfWidths = PointHalfWidths{}; },
       {4, 6, 8, 16},
       0},
      {"every coefficient real",
       [](RegionInputs& in) {
         // All segments now lie on the real axis, so the sum stays a segment with two ends however
         // many are added.
         for (Complex* c : in.coefficients.members()) c->im = 0;
       },
       {2, 2, 2, 4},
       0},
      {"only the one-sided segments",
       [](RegionInputs& in) {
         // The start is a single point; the first one-sided segment makes it a segment, the second
         // a parallelogram.
         in.halfWidths = PointHalfWidths{};
         in.settings.shortPhaseHalfWidthDeg = in.settings.openPhaseHalfWidthDeg = 0;
       },
       {1, 2, 4, 8},
       0},
      {"only the disc",
       [](RegionInputs& in) {
         // Nothing is left to move the single point, and its one edge runs from the vertex back to
         // itself, hence one zero-length edge.
         in.halfWidths = PointHalfWidths{};
         in.settings.shortPhaseHalfWidthDeg = in.settings.openPhaseHalfWidthDeg = 0;
         in.settings.shortMagnitudeDeviation = in.settings.openMagnitudeDeviation = 0;
       },
       {1, 1, 1, 2},
       1},
  };
  std::mt19937 random(1234);
  for (const Case& c : cases) {
    for (int trial = 0; trial < 10; ++trial) {
      RegionInputs in = test::realisticInputs(random);
      c.change(in);
      const Outcome o = runSteps(in);
      EXPECT_EQ((std::vector<int>{o.run.afterSegments, o.run.afterShort, o.run.afterOpen,
                                  o.run.vertexCount}),
                c.counts)
          << c.what;
      EXPECT_EQ(o.zeroLengthEdges, c.zeroLengthEdges) << c.what;
      expectCounterClockwise(o.run);
      expectAllVertexSumsInside(in, o.run);
    }
  }
}

// Readings mixed from zero, real, imaginary, parallel, tiny, huge and non-finite contributions:
// the counts stay within the storage, and while everything is finite and of moderate size the
// region before widening still holds every vertex sum.
TEST(RegionSteps, MixedDegenerateReadingsStayWithinTheStorage) {
  std::mt19937 random(2718);
  std::uniform_int_distribution<int> pick(0, 11);
  for (int trial = 0; trial < 3000; ++trial) {
    RegionInputs in = test::realisticInputs(random);
    const auto members = in.coefficients.members();
    bool moderate = true;
    for (std::size_t i = 0; i < members.size(); ++i) {
      Complex& c = *members[i];
      // Cases 0 to 6 each have a chance of 1 in 12; the remaining five values keep the realistic
      // coefficient.
      switch (pick(random)) {
        case 0:
          c = {0, 0};
          break;
        case 1:
          c.im = 0;
          break;
        case 2:
          c.re = 0;
          break;
        case 3:
          // Makes two coefficients opposite in direction. Where the index wraps round, the source
          // has already been altered, and if it became huge or non-finite, moderate is already
          // false.
          c = negate(*members[(i + 5) % members.size()]);
          break;
        case 4:
          c = {c.re * 1e-30F, c.im * 1e-30F};
          break;
        case 5:
          c = {c.re * 1e30F, c.im * 1e30F};
          moderate = false;
          break;
        case 6:
          // Non-finite values occur only in every tenth trial: NaN in trials 0, 20, 40 and
          // infinity in 10, 30, 50.
          if (trial % 10 == 0) {
            c.re = trial % 20 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                   : std::numeric_limits<float>::infinity();
            moderate = false;
          }
          break;
        default:
          break;
      }
    }
    float* widths[] = {&in.halfWidths.deviceDb,
                       &in.halfWidths.shortDb,
                       &in.halfWidths.loadDb,
                       &in.halfWidths.openDb,
                       &in.halfWidths.deviceDeg,
                       &in.halfWidths.shortDeg,
                       &in.halfWidths.loadDeg,
                       &in.halfWidths.openDeg,
                       &in.settings.shortPhaseHalfWidthDeg,
                       &in.settings.openPhaseHalfWidthDeg,
                       &in.settings.shortMagnitudeDeviation,
                       &in.settings.openMagnitudeDeviation};
    for (float* w : widths) {
      // Each width is zeroed with a chance of 3 in 12, independently of its coefficient.
      if (pick(random) < 3) *w = 0;
    }
    const Outcome o = runSteps(in);
    const RegionRun& r = o.run;
    // Even with no contribution left, one vertex remains, so the lower bound is 1 rather than 0.
    ASSERT_GE(r.afterSegments, 1) << trial;
    ASSERT_LE(r.afterSegments, 20) << trial;
    ASSERT_LE(r.afterShort, r.afterSegments + 2) << trial;
    ASSERT_LE(r.afterOpen, r.afterShort + 2) << trial;
    ASSERT_GE(r.afterOpen, 1) << trial;
    ASSERT_EQ(r.vertexCount, 2 * r.countBeforeWidening) << trial;
    // The count limits above hold for every trial; the geometric checks need finite sums and a
    // meaningful tolerance.
    if (moderate) {
      expectCounterClockwise(r);
      expectAllVertexSumsInside(in, r);
    }
  }
}

// NaN contributions must not be dropped as if they were zero: the counts match those of ordinary
// readings, and no edge counts as zero-length.
TEST(RegionSteps, NotANumberCoefficientsGiveANotANumberRegionOfTheNormalSize) {
  std::mt19937 random(77);
  RegionInputs in = test::realisticInputs(random);
  for (Complex* c : in.coefficients.members()) *c = {std::numeric_limits<float>::quiet_NaN(), 0};
  const Outcome o = runSteps(in);
  EXPECT_EQ(o.run.countBeforeWidening, 24);
  EXPECT_EQ(o.run.vertexCount, 48);
  for (int i = 1; i <= 48; ++i) EXPECT_TRUE(std::isnan(o.run.region.widened.vertex[i].re));
  EXPECT_EQ(o.zeroLengthEdges, 0);
}

}  // namespace
}  // namespace solbound
