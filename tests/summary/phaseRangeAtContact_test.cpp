/*
 * Pins the range that phaseRangeAtContact returns for a result phase and a neighbour's phase. The
 * range is pi wide, has its ends at the neighbour's angle shifted by zero, one or two half turns,
 * and holds the result phase. The tested phases on the axes, except +pi, give no range, and
 * neither does a neighbour of 0.
 */
#include "summary/phaseRange.hpp"

#include <gtest/gtest.h>

#include "common/complex.hpp"
#include "common/limits.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

TEST(PhaseRangeAtContact, HalfPlaneOnTheResultSide) {
  struct Case {
    float resultPhase;
    float neighbour;
    float lower;
    float upper;
  };
  const float q = 0.7F;
  // For 2.5 and -0.7 the ends are -0.7 + pi = 2.4416 and -0.7 + 2 pi = 5.5832, which enclose 2.5.
  const Case cases[] = {
      // third quadrant: the range lies at or below -pi
      {-2.5F, -q, rnd(-0.7 - double(kPi)), -q},
      {-2.5F, q, rnd(0.7 - double(kTwoPi)), rnd(0.7 - double(kPi))},
      // second quadrant and the negative real axis: the range lies at or above the neighbour
      {2.5F, -q, rnd(-0.7 + double(kPi)), rnd(-0.7 + double(kTwoPi))},
      {2.5F, q, q, rnd(0.7 + double(kPi))},
      {kPi, q, q, rnd(0.7 + double(kPi))},
      // right half-plane
      {-0.4F, -q, -q, rnd(-0.7 + double(kPi))},
      {0.4F, -q, -q, rnd(-0.7 + double(kPi))},
      {0.4F, q, rnd(0.7 - double(kPi)), q},
      {-0.4F, q, rnd(0.7 - double(kPi)), q},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "p " << c.resultPhase << " q " << c.neighbour);
    const auto range = phaseRangeAtContact(c.resultPhase, c.neighbour);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(test::bitsOf(range->lower), test::bitsOf(c.lower));
    EXPECT_EQ(test::bitsOf(range->upper), test::bitsOf(c.upper));
  }
}

TEST(PhaseRangeAtContact, AxisPhasesAndAZeroNeighbourChangeNothing) {
  // -kPi gives no range although +kPi does above, so the two ways to write the negative real axis
  // are not interchangeable.
  const float phases[] = {0.0F, -0.0F, kHalfPi, -kHalfPi, -kPi, 2.0F};
  const float neighbours[] = {0.7F, -0.7F, 0.0F};
  for (float p : phases) {
    for (float q : neighbours) {
      if (p == 2.0F && q != 0.0F) continue;  // a regular cell
      SCOPED_TRACE(testing::Message() << "p " << p << " q " << q);
      EXPECT_FALSE(phaseRangeAtContact(p, q).has_value());
    }
  }
}

}  // namespace
}  // namespace solbound
