// The region of an enclosure: its corners run counter-clockwise round the zonotope even where two
// of them have nearly one angle seen from the centre, its bounds hold every corner of the
// zonotope widened by the disc, and a point without an enclosure has NaN bounds and corners.

#include "enclosure/enclosureRegion.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace solbound {
namespace {

PointEnclosure onePiece(const TaylorForm& form) {
  PointEnclosure e;
  e.pieces[0] = form;
  e.pieceCount = 1;
  return e;
}

// Three generators of 1e-3 and one of 1e-11 just short of the negative real axis: seen from the
// centre, the corner after the walk's last and the walk's first lie within a float's angle of
// each other (an order by angle put them the wrong way round: an edge turned back, a turn of
// -1 relative to the edges' lengths). Edges a few units in the last place long may dent the
// boundary a little; none may turn back.
TEST(EnclosureRegion, CornersRunCounterClockwiseWhereAnglesNearlyTie) {
  TaylorForm form = constantForm({0.0, 0.0});  // corners exactly where the walk puts them
  form.linear[0] = {0.000270462449, -0.000821093621};
  form.linear[5] = {0.000112357797, 0.000579303945};
  form.linear[7] = {-0.000556732644, -0.000162662938};
  form.linear[9] = {-1.03962741e-11, 2.86114313e-14};
  const RigorousBounds b = rigorousBounds(onePiece(form), {0.0F, 0.0F});
  const Polygon& c = b.region.corners;
  ASSERT_GE(c.count, 4);
  for (int m = 1; m <= c.count; ++m) {
    const Complex a = c.vertex[m];
    const Complex p = c.vertex[m % c.count + 1];
    const Complex q = c.vertex[(m + 1) % c.count + 1];
    const double ex = double(p.re) - a.re;
    const double ey = double(p.im) - a.im;
    const double fx = double(q.re) - p.re;
    const double fy = double(q.im) - p.im;
    const double lengths = std::hypot(ex, ey) * std::hypot(fx, fy);
    if (lengths > 0) {
      EXPECT_GE((ex * fy - ey * fx) / lengths, -0.5) << "corner " << m;
    }
  }
}

TEST(EnclosureRegion, BoundsHoldTheZonotopeWidenedByTheDisc) {
  TaylorForm form = constantForm({-0.2, 0.7});
  form.linear[1] = {2e-3, -1e-3};
  form.linear[6] = {5e-4, 5e-4};
  form.linear[kLoadSymbol] = {1e-3, 0.0};
  form.quadratic[symbolPair(1, 1)] = {4e-6, 0.0};
  form.rest = 1e-7;
  const RigorousBounds b = rigorousBounds(onePiece(form), {-0.2F, 0.7F});
  const EnclosureShape& s = b.shapes[0];
  for (const double t1 : {-1.0, 1.0}) {
    for (const double t6 : {-1.0, 1.0}) {
      for (const double angle : {0.0, 1.5707963, 3.1415926, 4.712389}) {
        const double re = s.centre.re + t1 * s.generators[1].re + t6 * s.generators[6].re +
                          s.radius * std::cos(angle);
        const double im = s.centre.im + t1 * s.generators[1].im + t6 * s.generators[6].im +
                          s.radius * std::sin(angle);
        EXPECT_LE(b.rectangular.lowerReal, re);
        EXPECT_GE(b.rectangular.upperReal, re);
        EXPECT_LE(b.rectangular.lowerImaginary, im);
        EXPECT_GE(b.rectangular.upperImaginary, im);
        const double magnitude = std::hypot(re, im);
        EXPECT_LE(b.polar.lowerMagnitude, magnitude);
        EXPECT_GE(b.polar.upperMagnitude, magnitude);
        const double phase = std::atan2(im, re);
        EXPECT_LE(b.polar.lowerPhase, phase);
        EXPECT_GE(b.polar.upperPhase, phase);
      }
    }
  }
  // The load's disc, the square term's half and the rest widen it; the square term's other
  // half moves the centre.
  EXPECT_NEAR(s.radius, 1e-3 + 2e-6 + 1e-7, 1e-12);
  EXPECT_DOUBLE_EQ(s.centre.re, -0.2 + 2e-6);
}

TEST(EnclosureRegion, WithoutAnEnclosureEveryBoundAndCornerIsNaN) {
  PointEnclosure none;
  none.failure = EnclosureFailure::kMayReachOpen;
  const RigorousBounds b = rigorousBounds(none, {1.0F, 2.0F});
  EXPECT_EQ(b.failure, EnclosureFailure::kMayReachOpen);
  EXPECT_EQ(b.pieceCount, 0);
  EXPECT_TRUE(std::isnan(b.rectangular.lowerReal) && std::isnan(b.rectangular.upperImaginary));
  EXPECT_TRUE(std::isnan(b.polar.lowerMagnitude) && std::isnan(b.polar.upperPhase));
  EXPECT_TRUE(std::isnan(b.region.corners.vertex[1].re));
  EXPECT_EQ(b.region.resultValue, (Complex{1.0F, 2.0F}));
}

}  // namespace
}  // namespace solbound
