#include "common/complex.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace solbound {
namespace {

TEST(Modulus, TableOfValues) {
  const float big = std::numeric_limits<float>::max();
  const float tiny = std::numeric_limits<float>::denorm_min();
  struct Case {
    Complex z;
    float expected;
  };
  const Case cases[] = {
      {{3, 4}, 5.0F},                                        // q > p branch
      {{4, 3}, 5.0F},                                        // p > q branch
      {{-4, -3}, 5.0F},                                      // signs do not matter
      {{0, 0}, 0.0F},                                        // q = 0: the result is p
      {{-0.0F, 5}, 5.0F},                                    // t = 0
      {{7, 0}, 7.0F},                                        // t = 0 in the p > q branch
      {{big, 0}, big},                                       // no overflow at the top of the range
      {{big, big}, std::numeric_limits<float>::infinity()},  // sqrt(2) * max overflows on rounding
      {{2 * tiny, 3 * tiny}, 4 * tiny},  // denormals: 3 * sqrt(1 + 4/9) = 3.6 units rounds to 4
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modulus(c.z), c.expected) << c.z.re << " " << c.z.im;
  }
  EXPECT_FALSE(std::signbit(modulus({-0.0F, -0.0F})));
}

TEST(Modulus, RoundsTheInnerRatio) {
  // t = 1/3 in double; rnd(t) differs from t, and the formula uses t * rnd(t).
  const double t = 1.0 / 3.0;
  const float expected = rnd(3.0 * std::sqrt(1.0 + t * rnd(t)));
  EXPECT_EQ(modulus({1, 3}), expected);
}

TEST(Modulus, NaNPropagates) {
  EXPECT_TRUE(std::isnan(modulus({std::nanf(""), 1})));
  EXPECT_TRUE(std::isnan(modulus({1, std::nanf("")})));
}

TEST(ComplexSquare, PartsRoundedOnce) {
  EXPECT_EQ(complexSquare({3, 4}), (Complex{-7, 24}));
  // (1 + 2^-12) squared needs 25 bits: rounded once to float.
  const float x = 1.0F + 0x1p-12F;
  EXPECT_EQ(complexSquare({x, 0}).re, rnd(double(x) * x));
}

}  // namespace
}  // namespace solbound
