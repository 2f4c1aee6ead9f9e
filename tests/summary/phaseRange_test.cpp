/*
 * Covers two functions on angles: phaseRangeAtContact, which turns a result phase and a neighbour
 * into an optional range half a turn wide, and findWrapExtremes, which searches a counted list for
 * the angles nearest to -pi/2 and pi/2 in the left half-plane. The ranges must match bit for bit.
 * Each function is called on its own; no result of one feeds the other.
 */
#include "summary/phaseRange.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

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
  // With -2.5 and 0.7 the ends are 0.7 - 2 pi = -5.5832 and 0.7 - pi = -2.4416, so -2.5 lies
  // inside. A range may run past -pi or pi and is not split there.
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
    // ASSERT ends the test here, since the lines below would otherwise dereference an empty
    // optional.
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(test::bitsOf(range->lower), test::bitsOf(c.lower));
    EXPECT_EQ(test::bitsOf(range->upper), test::bitsOf(c.upper));
  }
}

TEST(PhaseRangeAtContact, AxisPhasesAndAZeroNeighbourChangeNothing) {
  // 2.0 lies on no axis and is listed for the neighbour 0 alone; the other five phases are tried
  // with each neighbour.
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

TEST(FindWrapExtremes, EndBelowMinusHalfPiAndStartAbovePlusHalfPi) {
  struct Case {
    const char* name;
    std::initializer_list<float> angles;
    bool hasEnd;
    float end;
    bool hasStart;
    float start;
  };
  // In the first row -2.0 beats -2.5 and -3.1 as the end, and 2.0 beats 3.0 as the start, whatever
  // their order in the list.
  const Case cases[] = {
      {"both sides", {3.0F, -2.5F, 2.0F, -3.1F, 0.3F, -2.0F}, true, -2.0F, true, 2.0F},
      {"interval ends: -pi and -pi/2 excluded, pi included",
       {-kPi, -kHalfPi, kHalfPi, kPi, -1.0F},
       false,
       0.0F,
       true,
       kPi},
      {"next to the interval ends",
       {std::nextafter(-kPi, 0.0F), std::nextafter(-kHalfPi, -4.0F), std::nextafter(kHalfPi, 4.0F)},
       true,
       std::nextafter(-kHalfPi, -4.0F),
       true,
       std::nextafter(kHalfPi, 4.0F)},
      {"only the right half-plane", {-1.5F, 0.0F, 1.5F}, false, 0.0F, false, 0.0F},
      {"nothing listed", {}, false, 0.0F, false, 0.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AngleList list{};
    int n = 0;
    // Filling starts at index 1, so n is both the last index used and the count passed on.
    for (float a : c.angles) list[++n] = a;
    const WrapExtremes found = findWrapExtremes(n, list);
    EXPECT_EQ(found.hasEnd, c.hasEnd);
    if (c.hasEnd) {
      EXPECT_EQ(found.end, c.end);
    }
    EXPECT_EQ(found.hasStart, c.hasStart);
    if (c.hasStart) {
      EXPECT_EQ(found.start, c.start);
    }
  }
}

// With a count of 4 the answers would be -1.7 and 1.8, so a search that reads past index 2 fails
// here.
TEST(FindWrapExtremes, LooksOnlyAtTheCountedAngles) {
  AngleList list{};
  list[1] = -2.0F;
  list[2] = 2.5F;
  list[3] = -1.7F;  // beyond the count
  list[4] = 1.8F;
  const WrapExtremes found = findWrapExtremes(2, list);
  EXPECT_EQ(found.end, -2.0F);
  EXPECT_EQ(found.start, 2.5F);
}

}  // namespace
}  // namespace solbound
