#include "summary/computePolarBounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/arctangent.hpp"
#include "referenceRegion.hpp"
#include "testSupport.hpp"
#include "widenedRegion.hpp"

namespace solbound {
namespace {

using test::polarBounds;
using test::polarBoundsByQuadrantsOnly;
using test::widen;
using test::WidenedRegion;

std::vector<Complex> square(Complex centre, float half) {
  return {{rnd(double(centre.re) - half), rnd(double(centre.im) - half)},
          {rnd(double(centre.re) + half), rnd(double(centre.im) - half)},
          {rnd(double(centre.re) + half), rnd(double(centre.im) + half)},
          {rnd(double(centre.re) - half), rnd(double(centre.im) + half)}};
}

/// A thin rectangle of half-width `half` along the line from `from` to `to`, counter-clockwise.
std::vector<Complex> strip(Complex from, Complex to, double half) {
  const double dx = double(to.re) - from.re;
  const double dy = double(to.im) - from.im;
  const double length = std::hypot(dx, dy);
  const double lx = -dy / length * half;  // left normal times the half-width
  const double ly = dx / length * half;
  return {{rnd(from.re - lx), rnd(from.im - ly)},
          {rnd(to.re - lx), rnd(to.im - ly)},
          {rnd(to.re + lx), rnd(to.im + ly)},
          {rnd(from.re + lx), rnd(from.im + ly)}};
}

std::vector<Complex> mirrored(std::vector<Complex> corners) {
  for (Complex& c : corners) c.im = -c.im;
  std::reverse(corners.begin(), corners.end());  // keeps the order counter-clockwise
  return corners;
}

Complex polar(double magnitude, double phase) {
  return {rnd(magnitude * std::cos(phase)), rnd(magnitude * std::sin(phase))};
}

/// The exact bounds of a widened region that keeps clear of the origin, with the phases taken
/// on the side of the result value, and how far 31 samples per edge and arc may fall short of
/// them. The phase extremes lie on tangents to the corner discs; a sample next to a tangent
/// point is at most half an arc step, pi / 60, away from it, which costs r (1 - cos(pi / 60))
/// over the tangent's length in angle.
struct ExactBounds {
  double lowerMagnitude = 0.0;
  double upperMagnitude = 0.0;
  double lowerPhase = 0.0;
  double upperPhase = 0.0;
  double magnitudeSlack = 0.0;
  double phaseSlack = 0.0;
};

ExactBounds exactBounds(const WidenedRegion& region) {
  const double r = region.discRadius;
  const double sag = 1.0 - std::cos(std::acos(-1.0) / 60.0);
  const double p = std::atan2(double(region.resultValue.im), region.resultValue.re);
  ExactBounds exact{1e300, -1e300, 1e300, -1e300, 0.0, 0.0};
  double nearest = 1e300;
  double longestEdge = 0.0;
  double shortestTangent = 1e300;
  const int k = region.corners.count;
  for (int m = 1; m <= k; ++m) {
    const Complex a = region.corners.vertex[m];
    const Complex b = region.corners.vertex[m % k + 1];
    const double d = std::hypot(double(a.re), double(a.im));
    double angle = std::atan2(double(a.im), double(a.re));
    if (angle - p > std::acos(-1.0)) angle -= 2.0 * std::acos(-1.0);
    if (angle - p < -std::acos(-1.0)) angle += 2.0 * std::acos(-1.0);
    exact.lowerPhase = std::min(exact.lowerPhase, angle - std::asin(r / d));
    exact.upperPhase = std::max(exact.upperPhase, angle + std::asin(r / d));
    exact.upperMagnitude = std::max(exact.upperMagnitude, d + r);
    shortestTangent = std::min(shortestTangent, std::sqrt(d * d - r * r));
    const double ex = double(b.re) - a.re;
    const double ey = double(b.im) - a.im;
    const double lengthSquared = ex * ex + ey * ey;
    const double s = std::clamp(-(a.re * ex + a.im * ey) / lengthSquared, 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(a.re + s * ex, a.im + s * ey));
    longestEdge = std::max(longestEdge, std::sqrt(lengthSquared));
  }
  exact.lowerMagnitude = nearest - r;
  exact.phaseSlack = r * sag / shortestTangent + 2e-6;
  // Between two edge samples (a thirtieth of the edge apart) the nearest point lies at most
  // half a step off, which adds its square over twice the distance.
  const double halfStep = longestEdge / 60.0;
  exact.magnitudeSlack = r * sag + halfStep * halfStep / (2.0 * exact.lowerMagnitude) + 2e-6;
  return exact;
}

void expectSampledWithin(const PolarBounds& got, const ExactBounds& exact) {
  EXPECT_GE(got.lowerMagnitude, exact.lowerMagnitude - 1e-6);
  EXPECT_LE(got.lowerMagnitude, exact.lowerMagnitude + exact.magnitudeSlack);
  EXPECT_LE(got.upperMagnitude, exact.upperMagnitude + 1e-6);
  EXPECT_GE(got.upperMagnitude, exact.upperMagnitude - exact.magnitudeSlack);
  EXPECT_GE(got.lowerPhase, exact.lowerPhase - 1e-6);
  EXPECT_LE(got.lowerPhase, exact.lowerPhase + exact.phaseSlack);
  EXPECT_LE(got.upperPhase, exact.upperPhase + 1e-6);
  EXPECT_GE(got.upperPhase, exact.upperPhase - exact.phaseSlack);
}

void expectSameBits(const PolarBounds& a, const PolarBounds& b) {
  EXPECT_EQ(test::bitsOf(a.lowerMagnitude), test::bitsOf(b.lowerMagnitude));
  EXPECT_EQ(test::bitsOf(a.upperMagnitude), test::bitsOf(b.upperMagnitude));
  EXPECT_EQ(test::bitsOf(a.lowerPhase), test::bitsOf(b.lowerPhase));
  EXPECT_EQ(test::bitsOf(a.upperPhase), test::bitsOf(b.upperPhase));
}

struct ClearCase {
  const char* name;
  WidenedRegion region;
  float lowestPhase;  // window the phase range must lie in
  float highestPhase;
};

std::vector<ClearCase> regionsClearOfTheOrigin() {
  const Complex nearThree = polar(0.5, 3.0);
  const Complex nearMinusThree = polar(0.5, -3.0);
  return {
      {"first quadrant", widen({0.5F, 0.5F}, square({0.5F, 0.5F}, 0.1F), 0.05F), 0.0F, kHalfPi},
      {"across the positive real axis", widen({0.5F, 0.0F}, square({0.5F, 0.0F}, 0.1F), 0.05F),
       -kHalfPi, kHalfPi},
      {"across the negative real axis, phase 3.0",
       widen(nearThree, square(nearThree, 0.08F), 0.02F), kHalfPi, rnd(1.5 * double(kPi))},
      {"across the negative real axis, phase -3.0",
       widen(nearMinusThree, square(nearMinusThree, 0.08F), 0.02F), rnd(-1.5 * double(kPi)),
       -kHalfPi},
      // Rows and positions after the third corner describe nothing; taken in, they would add
      // samples at radius + 0j.
      {"three corners", widen({0.63F, 0.3F}, {{0.5F, 0.3F}, {0.7F, 0.2F}, {0.7F, 0.4F}}, 0.05F),
       0.0F, kHalfPi},
  };
}

TEST(PolarBounds, RegionsClearOfTheOriginGiveTheirSampledExtremes) {
  for (const ClearCase& c : regionsClearOfTheOrigin()) {
    SCOPED_TRACE(c.name);
    const PolarBounds bounds = polarBounds(c.region);
    expectSampledWithin(bounds, exactBounds(c.region));
    EXPECT_GT(bounds.lowerPhase, c.lowestPhase);
    EXPECT_LT(bounds.upperPhase, c.highestPhase);
    // The distance test for the origin finds nothing here, so it changes no bit.
    expectSameBits(bounds, polarBoundsByQuadrantsOnly(c.region));
  }
}

TEST(PolarBounds, RangeAcrossTheNegativeRealAxisCoversSamplesOutsideTheLeftHalfPlane) {
  // A strip from the first quadrant across the negative real axis into the third, the result
  // value on it at a phase of about 3.0, and its mirror image. The samples in the first (or
  // fourth) quadrant lie outside the two quadrants that place the range's ends.
  const Complex from{0.05F, 0.5F};
  const Complex to{-0.6F, -0.1F};
  const Complex onStrip{-0.4259F, 0.0607F};
  const WidenedRegion intoFirst = widen(onStrip, strip(from, to, 0.01), 0.02F);
  const WidenedRegion intoFourth =
      widen({onStrip.re, -onStrip.im}, mirrored(strip(from, to, 0.01)), 0.02F);

  const PolarBounds first = polarBounds(intoFirst);
  expectSampledWithin(first, exactBounds(intoFirst));
  EXPECT_LT(first.lowerPhase, kHalfPi);
  EXPECT_GT(first.upperPhase, kPi);

  const PolarBounds fourth = polarBounds(intoFourth);
  expectSampledWithin(fourth, exactBounds(intoFourth));
  EXPECT_GT(fourth.upperPhase, -kHalfPi);
  EXPECT_LT(fourth.lowerPhase, -kPi);
}

TEST(PolarBounds, RegionAroundTheOriginCoversTheWholeTurn) {
  struct Case {
    const char* name;
    WidenedRegion region;
  };
  const Case cases[] = {
      {"widened vertices in all four quadrants",
       widen({0.05F, 0.05F}, square({0.05F, 0.05F}, 0.2F), 0.05F)},
      // No disc: the corner at the origin is a widened vertex there, in the third quadrant.
      {"touching the origin at a vertex",
       widen({0.1F, 0.2F}, {{0, 0}, {1, -0.05F}, {0.5F, 0.5F}, {-1, 0.5F}}, 0.0F)},
      // A vertex on the negative real axis counts for the third quadrant.
      {"third quadrant reached on the negative real axis",
       widen({0.1F, 0.2F}, {{-1, 0}, {1, -0.5F}, {1, 1}, {-0.5F, 1}}, 0.0F)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PolarBounds bounds = polarBounds(c.region);
    EXPECT_EQ(test::bitsOf(bounds.lowerMagnitude), 0U);
    EXPECT_EQ(test::bitsOf(bounds.lowerPhase), 0U);
    EXPECT_EQ(test::bitsOf(bounds.upperPhase), 0x40C90FDBU);  // 6.2831855
    const ExactBounds exact = exactBounds(c.region);
    EXPECT_LE(bounds.upperMagnitude, exact.upperMagnitude + 1e-6);
    EXPECT_GE(bounds.upperMagnitude, exact.upperMagnitude - exact.magnitudeSlack);
    // The widened vertices alone recognise these regions.
    expectSameBits(bounds, polarBoundsByQuadrantsOnly(c.region));
  }
}

TEST(PolarBounds, ResultOnTheNegativeRealAxisGetsItsRangeAcrossPi) {
  // A result value of -1 - 0j has the phase -pi, -1 + 0j the phase pi: the range across the
  // negative real axis goes on the side of that phase and holds the region's phases.
  for (const float imaginary : {-0.0F, 0.0F}) {
    SCOPED_TRACE(imaginary);
    const Complex value{-1.0F, imaginary};
    const PolarBounds bounds = polarBounds(widen(value, square({-1.0F, 0.0F}, 0.05F), 0.02F));
    const float p = std::signbit(imaginary) ? -kPi : kPi;
    EXPECT_LT(bounds.lowerPhase, p);
    EXPECT_GT(bounds.upperPhase, p);
    EXPECT_LT(bounds.upperPhase - bounds.lowerPhase, 0.2F);
  }
}

TEST(PolarBounds, RegionHoldingTheOriginWithWidenedVerticesMissingAQuadrant) {
  // Thin regions along the diagonal: their widened vertices lie in the first and third
  // quadrants only, while the origin lies inside.
  struct Case {
    const char* name;
    WidenedRegion region;
  };
  const Case cases[] = {
      {"strip through the origin",
       widen({0.1F, 0.1F}, strip({-0.3F, -0.3F}, {0.3F, 0.3F}, 0.01), 0.02F)},
      {"strip passing the origin at half the disc radius",
       widen({0.1F, 0.08F}, strip({-0.2858579F, -0.3141421F}, {0.3141421F, 0.2858579F}, 0.01),
             0.02F)},
      {"two corners", widen({0.1F, 0.1F}, {{-0.3F, -0.3F}, {0.3F, 0.3F}}, 0.02F)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PolarBounds byQuadrants = polarBoundsByQuadrantsOnly(c.region);
    EXPECT_GT(byQuadrants.lowerMagnitude, 0.0F);
    EXPECT_LT(byQuadrants.upperPhase, kTwoPi);

    const PolarBounds bounds = polarBounds(c.region);
    EXPECT_EQ(test::bitsOf(bounds.lowerMagnitude), 0U);
    EXPECT_EQ(test::bitsOf(bounds.upperMagnitude), test::bitsOf(byQuadrants.upperMagnitude));
    EXPECT_EQ(test::bitsOf(bounds.lowerPhase), 0U);
    EXPECT_EQ(test::bitsOf(bounds.upperPhase), 0x40C90FDBU);
  }
}

// Regions whose boundary passes within the snap distance of the origin without holding it
// (no disc, so the widened polygon is the corner polygon): the edge along the diagonal runs
// 2^-25 * sqrt(2) beside the origin. The result value lies at phase 3 pi / 4.
TEST(PolarBounds, BoundaryThroughTheOriginGivesTheHalfPlaneOfTheResult) {
  const float e = 0x1p-25F;
  struct Case {
    const char* name;
    WidenedRegion region;
  };
  const Case cases[] = {
      // The contact is the edge's first sample; its neighbour, the next one, lies at pi / 4.
      {"contact at the start of an edge",
       widen({-0.25F, 0.25F},
             {{-e, e}, {0.5F - e, 0.5F + e}, {-0.5F - e, 1.0F + e}, {-0.75F - e, 0.25F + e}},
             0.0F)},
      // The contact is in the middle of the edge; its neighbour, the sample before, lies at
      // -3 pi / 4.
      {"contact inside an edge", widen({-0.25F, 0.25F},
                                       {{-0.25F - e, -0.25F + e},
                                        {0.25F - e, 0.25F + e},
                                        {-0.75F - e, 0.75F + e},
                                        {-1.0F - e, e}},
                                       0.0F)},
  };
  const double quarterPi = std::atan(1.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PolarBounds bounds = polarBounds(c.region);
    EXPECT_EQ(test::bitsOf(bounds.lowerMagnitude), 0U);
    EXPECT_NEAR(bounds.lowerPhase, quarterPi, 1e-5);
    EXPECT_NEAR(bounds.upperPhase, 5.0 * quarterPi, 1e-5);
    EXPECT_NEAR(double(bounds.upperPhase) - bounds.lowerPhase, double(kPi), 1e-6);
    expectSameBits(bounds, polarBoundsByQuadrantsOnly(c.region));
  }
}

// A region in the right half-plane whose left edge, moved out by the disc, runs 2^-25 beside
// the origin, with the result value on the positive real axis (phase exactly 0): the contact
// leaves the phase bounds as sampled before it.
TEST(PolarBounds, ContactWithTheResultOnThePositiveRealAxisKeepsThePhasesSampledBefore) {
  const float r = 0.125F;
  const float left = 0.125F + 0x1p-25F;
  const Complex result{0.5F, 0.0F};

  // The left edge is the first: the contact is the very first sample.
  const WidenedRegion first =
      widen(result, {{left, 0.0F}, {left, -0.4F}, {0.8F, -0.4F}, {0.8F, 0.0F}}, r);
  const PolarBounds atFirst = polarBounds(first);
  EXPECT_EQ(test::bitsOf(atFirst.lowerMagnitude), 0U);
  EXPECT_EQ(atFirst.lowerPhase, 1.0e8F);
  EXPECT_EQ(atFirst.upperPhase, -1.0e8F);
  expectSameBits(atFirst, polarBoundsByQuadrantsOnly(first));

  // The left edge is the last: the bottom, right and top edges were sampled before.
  const WidenedRegion last =
      widen(result, {{left, -0.4F}, {0.8F, -0.4F}, {0.8F, 0.0F}, {left, 0.0F}}, r);
  const PolarBounds atLast = polarBounds(last);
  EXPECT_EQ(test::bitsOf(atLast.lowerMagnitude), 0U);
  EXPECT_EQ(atLast.lowerPhase, arctangent(last.widened.vertex[1].im, last.widened.vertex[1].re));
  EXPECT_NEAR(atLast.upperPhase, std::atan2(0.125, double(left)), 1e-6);
  expectSameBits(atLast, polarBoundsByQuadrantsOnly(last));

  // The contact is the middle sample of the first edge, which runs down from phase pi / 2:
  // only the samples above it were taken.
  const WidenedRegion middle =
      widen(result, {{left, 0.2F}, {left, -0.2F}, {0.8F, -0.2F}, {0.8F, 0.2F}}, r);
  const PolarBounds inMiddle = polarBounds(middle);
  EXPECT_EQ(test::bitsOf(inMiddle.lowerMagnitude), 0U);
  EXPECT_NEAR(inMiddle.lowerPhase, double(kHalfPi), 1e-5);
  EXPECT_NEAR(inMiddle.upperPhase, double(kHalfPi), 1e-5);
  EXPECT_LT(inMiddle.lowerPhase, inMiddle.upperPhase);
  expectSameBits(inMiddle, polarBoundsByQuadrantsOnly(middle));
}

// A square whose rounded lower-left corner passes within the snap distance of the origin,
// a hair outside: the middle sample of its first arc is the contact, and the sample before it
// gives the direction of the boundary there. The arcs after the contact are not visited at all,
// so the magnitude bound is that of the edges' far vertices.
TEST(PolarBounds, ContactOnACornerArcEndsTheArcPass) {
  const float r = 0.125F;
  const float a = std::nextafter(rnd(0.125 / std::sqrt(2.0)), 1.0F);
  const float far = rnd(double(a) + 0.3);
  const WidenedRegion region = widen({rnd(double(a) + 0.15), rnd(double(a) + 0.15)},
                                     {{a, a}, {far, a}, {far, far}, {a, far}}, r);
  const PolarBounds bounds = polarBounds(region);
  EXPECT_EQ(test::bitsOf(bounds.lowerMagnitude), 0U);
  // Result phase pi / 4: the half-plane above the boundary's tangent, direction 3 pi / 4,
  // which the chord to the previous sample meets to within half an arc step.
  EXPECT_NEAR(bounds.upperPhase, 3.0 * std::atan(1.0), 0.03);
  EXPECT_NEAR(double(bounds.upperPhase) - bounds.lowerPhase, double(kPi), 1e-6);
  EXPECT_NEAR(bounds.upperMagnitude, std::hypot(double(far) + r, double(far)), 1e-6);
  expectSameBits(bounds, polarBoundsByQuadrantsOnly(region));
}

TEST(PolarBounds, ZeroLengthEdgeIsSampledAsItsSinglePoint) {
  const WidenedRegion square4 = widen({0.5F, 0.5F}, square({0.5F, 0.5F}, 0.1F), 0.05F);
  // A fifth row: an edge whose two ends are widened vertex 3, and a repeat of arc 3.
  WidenedRegion withPoint = square4;
  withPoint.corners.count = 5;
  withPoint.corners.vertex[5] = square4.corners.vertex[4];
  withPoint.widened.vertex[9] = square4.widened.vertex[3];
  withPoint.widened.vertex[10] = square4.widened.vertex[3];
  withPoint.edges[5] = {9, 10};
  withPoint.arcs[5] = square4.arcs[3];
  expectSameBits(polarBounds(withPoint), polarBounds(square4));
}

TEST(PolarBounds, NotANumberSamplesGiveNotANumberBounds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    WidenedRegion region;
  };
  std::vector<Complex> clear = square({0.5F, 0.5F}, 0.1F);
  clear[1].re = nan;
  std::vector<Complex> around = square({0.05F, 0.05F}, 0.2F);
  around[2].im = nan;
  const Case cases[] = {
      {"clear of the origin", widen({0.5F, 0.5F}, clear, 0.05F)},
      {"around the origin", widen({0.05F, 0.05F}, around, 0.05F)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PolarBounds bounds = polarBounds(c.region);
    EXPECT_TRUE(std::isnan(bounds.lowerMagnitude));
    EXPECT_TRUE(std::isnan(bounds.upperMagnitude));
    EXPECT_TRUE(std::isnan(bounds.lowerPhase));
    EXPECT_TRUE(std::isnan(bounds.upperPhase));
  }
}

TEST(PolarBounds, ReproduceTheBoundsOfReferenceRuns) {
  for (const char* name : test::kReferenceRegions) {
    SCOPED_TRACE(name);
    const test::ReferenceRegion r = test::readReferenceRegion(name);
    const PolarBounds bounds = computePolarBounds(r.region);
    const float got[] = {bounds.lowerMagnitude, bounds.upperMagnitude, bounds.lowerPhase,
                         bounds.upperPhase};
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(got[k], r.bounds[4 + k], test::referenceTolerance(r.bounds[4 + k])) << k;
    }
  }
}

}  // namespace
}  // namespace solbound
