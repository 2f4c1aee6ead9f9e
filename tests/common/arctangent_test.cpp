#include "common/arctangent.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "common/complex.hpp"
#include "common/limits.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

TEST(Arctangent, SignedZerosAndAxes) {
  struct Case {
    float y, x, expected;
  };
  const Case cases[] = {
      {0.0F, 1.0F, 0.0F},
      {-0.0F, 1.0F, -0.0F},
      {0.0F, -1.0F, kPi},
      {-0.0F, -1.0F, -kPi},
      {0.0F, 0.0F, 0.0F},
      {-0.0F, 0.0F, -0.0F},
      {0.0F, -0.0F, kPi},
      {-0.0F, -0.0F, -kPi},
      {1.0F, 0.0F, rnd(std::atan2(1.0, 0.0))},
      {-1.0F, -0.0F, rnd(std::atan2(-1.0, 0.0))},
  };
  for (const Case& c : cases) {
    const float a = arctangent(c.y, c.x);
    EXPECT_EQ(test::bitsOf(a), test::bitsOf(c.expected)) << c.y << " " << c.x;
  }
}

TEST(Arctangent, PiIsTheSinglePrecisionConstant) {
  EXPECT_EQ(test::bitsOf(kPi), 0x40490FDBU);
  EXPECT_EQ(arctangent(0.0F, -2.0F), kPi);
}

}  // namespace
}  // namespace solbound
