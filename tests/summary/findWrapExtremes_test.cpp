/*
 * Checks how findWrapExtremes picks two angles from a list counted from 1. The end is the largest
 * angle strictly between -pi and -pi/2, the start the smallest one above pi/2 up to and including
 * pi. A flag for each tells whether such an angle was found.
 */
#include "summary/phaseRange.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "common/complex.hpp"
#include "common/limits.hpp"

namespace solbound {
namespace {

TEST(FindWrapExtremes, EndBelowMinusHalfPiAndStartAbovePlusHalfPi) {
  struct Case {
    const char* name;
    std::initializer_list<float> angles;
    bool hasEnd;
    float end;
    bool hasStart;
    float start;
  };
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
    for (float a : c.angles) list[++n] = a;
    const WrapExtremes found = findWrapExtremes(n, list);
    EXPECT_EQ(found.hasEnd, c.hasEnd);
    // The table's 0 is only a filler where no end is expected, so the value is compared only when
    // the flag is due.
    if (c.hasEnd) {
      EXPECT_EQ(found.end, c.end);
    }
    EXPECT_EQ(found.hasStart, c.hasStart);
    if (c.hasStart) {
      EXPECT_EQ(found.start, c.start);
    }
  }
}

// -1.7 is nearer to -pi/2 than -2.0, and 1.8 nearer to pi/2 than 2.5, so reading past the count of
// 2 would change both results.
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
