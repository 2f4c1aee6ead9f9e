#include "common/arctangent.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "common/complex.hpp"
#include "common/limits.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

using test::bitsOf;
using test::fromBits;

/// The value arctangent must give, bit for bit: the library's double atan2 rounded once.
float reference(float y, float x) {
  return rnd(std::atan2(double(y), double(x)));
}

/// Compares arctangent with the reference on pairs and keeps the first few differences.
class Comparison {
 public:
  void check(float y, float x) {
    ++count_;
    const float got = arctangent(y, x);
    const float want = reference(y, x);
    if (bitsOf(got) == bitsOf(want)) return;
    if (mismatches_++ < 10) {
      shown_ << "\n  y " << std::hexfloat << y << " x " << x << ": got " << got << ", want "
             << want;
    }
  }

  /// Every sign combination of (y, x), and the pair swapped.
  void checkAllSigns(float y, float x) {
    for (const float sy : {1.0F, -1.0F}) {
      for (const float sx : {1.0F, -1.0F}) {
        check(sy * y, sx * x);
        check(sx * x, sy * y);
      }
    }
  }

  long count() const { return count_; }
  long mismatches() const { return mismatches_; }
  std::string shown() const { return shown_.str(); }

 private:
  long count_ = 0;
  long mismatches_ = 0;
  std::ostringstream shown_;
};

#define EXPECT_NO_MISMATCH(comparison) \
  EXPECT_EQ((comparison).mismatches(), 0) << "of " << (comparison).count() << (comparison).shown()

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

// Zeros of both signs, the smallest and largest denormals and normals, infinities and NaN, on
// either coordinate and against each other.
TEST(Arctangent, MatchesTheLibraryOnSpecialValues) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float special[] = {0.0F,
                           fromBits(0x00000001U),  // smallest denormal
                           fromBits(0x00000002U),
                           fromBits(0x00012345U),
                           fromBits(0x007FFFFFU),  // largest denormal
                           fromBits(0x00800000U),  // smallest normal
                           fromBits(0x00800001U),
                           1.0e-30F,
                           0.5F,
                           1.0F,
                           3.0F,
                           1.0e30F,
                           fromBits(0x7F7FFFFFU),  // largest finite
                           inf,
                           nan};
  Comparison comparison;
  for (const float y : special) {
    for (const float x : special) comparison.checkAllSigns(y, x);
  }
  EXPECT_NO_MISMATCH(comparison);
  EXPECT_TRUE(std::isnan(arctangent(nan, 1.0F)));
  EXPECT_TRUE(std::isnan(arctangent(1.0F, nan)));
  EXPECT_EQ(arctangent(inf, -inf), reference(inf, -inf));
}

// |y| = |x| (the octant boundary, the last table point t = 1) and the floats either side of it,
// over the whole range of magnitudes, denormals included.
TEST(Arctangent, MatchesTheLibraryAtTheOctantBoundary) {
  Comparison comparison;
  for (std::uint32_t bits = 0x00000001U; bits < 0x7F800000U; bits += 0x00031337U) {
    const float m = fromBits(bits);
    comparison.checkAllSigns(m, m);
    for (std::uint32_t step = 1; step <= 3; ++step) {
      comparison.checkAllSigns(fromBits(bits + step), m);
      if (bits > step) comparison.checkAllSigns(fromBits(bits - step), m);
    }
  }
  EXPECT_NO_MISMATCH(comparison);
}

// Ratios on and next to the reduction's table points k/64 and the points halfway between them,
// where the choice of table point changes.
TEST(Arctangent, MatchesTheLibraryNearTheTablePoints) {
  Comparison comparison;
  std::mt19937_64 bitsSource(64U);
  for (int k = 0; k <= 128; ++k) {
    const double ratio = k / 128.0;
    for (int trial = 0; trial < 40; ++trial) {
      // x over many magnitudes, mostly normal, some where y is denormal
      const auto exponentField = static_cast<std::uint32_t>(1 + bitsSource() % 253);
      const float x =
          fromBits((exponentField << 23) | static_cast<std::uint32_t>(bitsSource() & 0x7FFFFFU));
      const float y = rnd(double(x) * ratio);
      for (int step = -4; step <= 4; ++step) {
        const auto yBits = static_cast<std::int64_t>(bitsOf(y)) + step;
        if (yBits < 0 || yBits >= 0x7F800000) continue;
        comparison.checkAllSigns(fromBits(static_cast<std::uint32_t>(yBits)), x);
      }
    }
  }
  EXPECT_NO_MISMATCH(comparison);
}

// Quotients from 2^-277 up: results that are float denormals or round to zero, angles next to
// 0, pi/2, pi and -pi.
TEST(Arctangent, MatchesTheLibraryOnHugeAndTinyRatios) {
  Comparison comparison;
  const float large[] = {1.0F, 3.0e10F, 1.0e30F, fromBits(0x7F000000U), fromBits(0x7F7FFFFFU)};
  for (std::uint32_t bits = 0x00000001U; bits < 0x7F800000U; bits = bits * 3U + 1U) {
    const float small = fromBits(bits);
    for (const float big : large) comparison.checkAllSigns(small, big);
  }
  for (int exponent = -149; exponent <= 127; ++exponent) {
    comparison.checkAllSigns(std::ldexp(1.0F, exponent), 1.0F);
    comparison.checkAllSigns(std::ldexp(1.0F, exponent), fromBits(0x7F7FFFFFU));
    comparison.checkAllSigns(std::ldexp(1.0F, exponent), fromBits(0x00000001U));
  }
  EXPECT_NO_MISMATCH(comparison);
}

// Pairs whose angle lies next to a point halfway between two floats, where a quick result that
// is slightly out would round the wrong way: the first-octant quotient |y| / |x| is a best
// rational approximation p / q (a continued-fraction convergent, p and q below 2^24) of the
// tangent belonging to that halfway point, for quotients spread over every table point's
// interval and angles in all four octants of the upper half-plane (and their mirror images).
TEST(Arctangent, MatchesTheLibraryNextToRoundingBoundaries) {
  Comparison comparison;
  std::mt19937_64 bitsSource(1989U);
  const long double pi = 3.141592653589793238462643383279502884L;
  for (int k = 0; k <= 64; ++k) {
    for (int octant = 0; octant < 4; ++octant) {
      for (int trial = 0; trial < 100; ++trial) {
        const std::uint64_t r = bitsSource();
        const double t = std::clamp((k + double(r >> 11) * 0x1.0p-53 - 0.5) / 64.0, 0x1.0p-20, 1.0);
        const long double firstOctant = std::atan(static_cast<long double>(t));
        const long double angles[] = {firstOctant, pi / 2 - firstOctant, pi / 2 + firstOctant,
                                      pi - firstOctant};
        const float nearest = static_cast<float>(angles[octant]);
        const float beside = std::nextafter(nearest, (r & 1U) ? 0.0F : 4.0F);
        const long double halfway = (static_cast<long double>(nearest) + beside) / 2;
        const long double reduced[] = {halfway, pi / 2 - halfway, halfway - pi / 2, pi - halfway};
        const long double target = std::tan(reduced[octant]);
        if (!(target > 0 && target <= 1)) continue;
        // convergents p/q of target
        long double rest = target;
        std::int64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;
        for (int step = 0; step < 40 && rest > 0; ++step) {
          const long double whole = std::floor(rest);
          const auto a = static_cast<std::int64_t>(whole);
          const std::int64_t p2 = a * p1 + p0;
          const std::int64_t q2 = a * q1 + q0;
          if (p2 >= (1 << 24) || q2 >= (1 << 24)) break;
          if (p2 > 0) {
            const int scale = static_cast<int>((r >> 8) % 81U) - 40;
            const float near = std::ldexp(static_cast<float>(p2), scale);
            const float far = std::ldexp(static_cast<float>(q2), scale);
            const float y = octant == 0 || octant == 3 ? near : far;
            const float x = octant == 0 ? far : octant == 1 ? near : octant == 2 ? -near : -far;
            comparison.check(y, x);
            comparison.check(-y, x);
          }
          p0 = p1;
          q0 = q1;
          p1 = p2;
          q1 = q2;
          const long double fraction = rest - whole;
          if (fraction <= 0) break;
          rest = 1 / fraction;
        }
      }
    }
  }
  EXPECT_GT(comparison.count(), 200'000);
  EXPECT_NO_MISMATCH(comparison);
}

/// A float of either sign with a random significand and an exponent field from 0 (zero and
/// denormals) to 254.
float randomFloat(std::mt19937_64& bitsSource) {
  const std::uint64_t r = bitsSource();
  const auto exponentField = static_cast<std::uint32_t>((r >> 32) % 255U);
  return fromBits((static_cast<std::uint32_t>(r) & 0x807FFFFFU) | (exponentField << 23));
}

// Ten million pairs: both coordinates over the whole float range; pairs up to 20 binades apart
// in every octant; quotients spread evenly over each table point's interval, so that every one
// of the reduction's polynomials is tried where it is least accurate; coordinates of the size a
// region's boundary has.
TEST(Arctangent, MatchesTheLibraryOnTenMillionRandomPairs) {
  Comparison comparison;
  std::mt19937_64 bitsSource(20240611U);
  for (int i = 0; i < 3'000'000; ++i) {
    comparison.check(randomFloat(bitsSource), randomFloat(bitsSource));
  }
  for (int i = 0; i < 3'000'000; ++i) {
    const float x = randomFloat(bitsSource);
    const std::uint64_t r = bitsSource();
    const auto shift = static_cast<std::int64_t>(r % 41U) - 20;
    const std::int64_t exponentField =
        std::clamp<std::int64_t>(((bitsOf(x) >> 23) & 0xFFU) + shift, 0, 254);
    const float y = fromBits((static_cast<std::uint32_t>(r >> 8) & 0x807FFFFFU) |
                             (static_cast<std::uint32_t>(exponentField) << 23));
    if ((r >> 7) & 1U) {
      comparison.check(y, x);
    } else {
      comparison.check(x, y);
    }
  }
  for (int k = 0; k <= 64; ++k) {
    for (int i = 0; i < 40'000; ++i) {
      const std::uint64_t r = bitsSource();
      // |y| / |x| within 1/128 of k/64, x from 2^-60 to 2^60
      const double quotient = (k + double(r >> 11) * 0x1.0p-53 - 0.5) / 64.0;
      const float x = std::ldexp(1.0F + float(r & 0xFFFFU) * 0x1.0p-16F,
                                 static_cast<int>((r >> 16) % 121U) - 60);
      const float y = rnd(double(x) * std::clamp(quotient, 0x1.0p-30, 1.0));
      const float sy = (r >> 40) & 1U ? -1.0F : 1.0F;
      const float sx = (r >> 41) & 1U ? -1.0F : 1.0F;
      if ((r >> 42) & 1U) {
        comparison.check(sy * y, sx * x);
      } else {
        comparison.check(sx * x, sy * y);
      }
    }
  }
  for (int i = 0; i < 1'400'000; ++i) {
    // uniform in (-2, 2): the scale of reflection values and their bounds
    const std::uint64_t r = bitsSource();
    const float y = rnd(double(static_cast<std::uint32_t>(r)) * 0x1.0p-30 - 2.0);
    const float x = rnd(double(static_cast<std::uint32_t>(r >> 32)) * 0x1.0p-30 - 2.0);
    comparison.check(y, x);
  }
  EXPECT_EQ(comparison.count(), 10'000'000);
  EXPECT_NO_MISMATCH(comparison);
}

}  // namespace
}  // namespace solbound
