// The mend of sampled polar bounds by the exact extent of the widened region, on regions whose
// extremes are worked out by hand (handWorkedRegions.hpp).

#include "summary/mendPolarBounds.hpp"

#include <gtest/gtest.h>

#include <numbers>

#include "handWorkedRegions.hpp"

namespace solbound {
namespace {

using namespace test;  // the hand-worked regions

constexpr double kTurn = 2.0 * std::numbers::pi;

// The sum is taken in double and rounded to float once, so a bound some turns away carries a
// single rounding: turned(-0.6884, 1) is about 5.5948.
float turned(double phase, int turns) {
  return static_cast<float>(phase + turns * kTurn);
}

// A negative count takes every corner of the region; 0 leaves the polygon empty although its
// vertices are filled in.
PolarBounds mend(const Region& region, const PolarBounds& sampled, int count = -1) {
  return mendPolarBounds(sampled, pointRegionOf(region, count));
}

TEST(MendPolarBounds, ReplacesOnlyTheBoundsThatMissMoreThanTau) {
  struct Case {
    const char* name;
    const Region& region;
    PolarBounds sampled;
    PolarBounds expected;
  };
  // Against the exact 1.5, 4.6231 and -+0.68916 these miss by 0.002, 0.0021 and 0.00076, just
  // under tau = 0.0025 for the magnitudes and tau / 3 = 0.00083 for the phases.
  const PolarBounds good{1.502F, 4.621F, -0.6884F, 0.6884F};  // each within tau
  // A phase of 0.688 misses by 0.00116 and is replaced alone, but a range that runs the wrong way
  // round, or is short and wider than pi like -3.0 to 0.5, loses both ends. Ranges up to two whole
  // turns away keep their turn; at three the exact range takes over. Around the origin an upper
  // magnitude of 1.6 stays although the exact one is 1.5142: a magnitude that is too wide is not
  // drawn in.
  const Case cases[] = {
      {"right: every bound within tau", kRight, good, good},
      {"right: lower magnitude 0.003 high",
       kRight,
       {1.503F, 4.621F, -0.6884F, 0.6884F},
       {1.5F, 4.621F, -0.6884F, 0.6884F}},
      {"right: upper magnitude 0.0031 short",
       kRight,
       {1.502F, 4.62F, -0.6884F, 0.6884F},
       {1.502F, kRightUpper, -0.6884F, 0.6884F}},
      {"right: lower phase short",
       kRight,
       {1.502F, 4.621F, -0.688F, 0.6884F},
       {1.502F, 4.621F, kRightLow, 0.6884F}},
      {"right: upper phase short",
       kRight,
       {1.502F, 4.621F, -0.6884F, 0.688F},
       {1.502F, 4.621F, -0.6884F, kRightHigh}},
      {"right: the complement of the range",
       kRight,
       {1.502F, 4.621F, 0.6884F, turned(-0.6884, 1)},
       {1.502F, 4.621F, kRightLow, kRightHigh}},
      {"right: wider than pi and short",
       kRight,
       {1.502F, 4.621F, -3.0F, 0.5F},
       {1.502F, 4.621F, kRightLow, kRightHigh}},
      {"right: one turn up holds",
       kRight,
       {1.502F, 4.621F, turned(-0.6884, 1), turned(0.6884, 1)},
       {1.502F, 4.621F, turned(-0.6884, 1), turned(0.6884, 1)}},
      {"right: two turns up hold",
       kRight,
       {1.502F, 4.621F, turned(-0.6884, 2), turned(0.6884, 2)},
       {1.502F, 4.621F, turned(-0.6884, 2), turned(0.6884, 2)}},
      {"right: two turns down hold",
       kRight,
       {1.502F, 4.621F, turned(-0.6884, -2), turned(0.6884, -2)},
       {1.502F, 4.621F, turned(-0.6884, -2), turned(0.6884, -2)}},
      {"right: three turns up are too many",
       kRight,
       {1.502F, 4.621F, turned(-0.6884, 3), turned(0.6884, 3)},
       {1.502F, 4.621F, kRightLow, kRightHigh}},
      {"left: the wrong way round across the negative real axis",
       kLeft,
       {1.502F, 4.621F, -2.4524F, 2.4524F},
       {1.502F, 4.621F, kLeftLow, kLeftHigh}},
      {"left: the range a turn below holds",
       kLeft,
       {1.502F, 4.621F, turned(2.4524, -1), turned(3.8307, -1)},
       {1.502F, 4.621F, turned(2.4524, -1), turned(3.8307, -1)}},
      {"around the origin: lower magnitude 0, phases stay",
       kAround,
       {0.3F, 1.6F, -1.0F, 1.0F},
       {0.0F, 1.6F, -1.0F, 1.0F}},
      {"touching the origin (d = r): phases stay",
       kTouching,
       {0.0F, 2.74F, -0.1F, 0.1F},
       {0.0F, 2.74F, -0.1F, 0.1F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(sameBounds(mend(c.region, c.sampled), c.expected));
  }
}

TEST(MendPolarBounds, LeavesBoundsAloneWithoutAFiniteRegion) {
  // Being short, these bounds would be replaced if the region were used, so getting them back
  // shows that the mend stepped aside.
  const PolarBounds sampled{1.6F, 4.0F, -0.5F, 0.5F};  // short everywhere on kRight
  // One bound that is not finite is enough to keep all four, the short phases included. Comparing
  // bits lets a NaN match itself, which == would not.
  EXPECT_TRUE(sameBounds(mend(kRight, {kNaN, 4.0F, -0.5F, 0.5F}), {kNaN, 4.0F, -0.5F, 0.5F}));
  EXPECT_TRUE(sameBounds(mend(kRight, {1.6F, kInf, -0.5F, 0.5F}), {1.6F, kInf, -0.5F, 0.5F}));
  EXPECT_TRUE(sameBounds(mend(kRight, sampled, 0), sampled));  // no corner
  const Region infiniteCorner{{3, 0}, {{2, -1}, {kInf, -1}, {4, 1}}, 0.5F};
  const Region notANumberCorner{{3, 0}, {{2, -1}, {4, kNaN}, {4, 1}}, 0.5F};
  const Region notANumberRadius{{3, 0}, {{2, -1}, {4, -1}, {4, 1}}, kNaN};
  const Region negativeRadius{{3, 0}, {{2, -1}, {4, -1}, {4, 1}}, -0.5F};
  for (const Region* r : {&infiniteCorner, &notANumberCorner, &notANumberRadius, &negativeRadius}) {
    EXPECT_TRUE(sameBounds(mend(*r, sampled), sampled));
    EXPECT_TRUE(sameBounds(exact(*r, sampled), sampled));
  }
  // Here the region is finite and the sampled bounds are not: exactPolarBounds hands them back as
  // well.
  const PolarBounds undefined{kNaN, kNaN, kNaN, kNaN};
  EXPECT_TRUE(sameBounds(exact(kRight, undefined), undefined));
}

}  // namespace
}  // namespace solbound
