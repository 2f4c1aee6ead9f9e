#include "common/complex.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "testSupport.hpp"

namespace solbound {
namespace {

using test::bitsOf;
using test::fromBits;

struct QuotientCase {
  std::uint32_t a, b, c, d, re, im;
};

// Expected bits computed independently (tools/generators/quotientCases.py). A build that fuses
// multiply-adds or vectorises the paired quotients gets a large share of these wrong.
constexpr QuotientCase kRandomCases[] = {
#include "quotientCases.inc"
};

TEST(ComplexQuotient, MatchesIndependentBitsOnRandomOperands) {
  int wrong = 0;
  for (const QuotientCase& q : kRandomCases) {
    const Complex result =
        complexQuotient({fromBits(q.a), fromBits(q.b)}, {fromBits(q.c), fromBits(q.d)});
    if (bitsOf(result.re) != q.re || bitsOf(result.im) != q.im) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << "of " << std::size(kRandomCases) << " quotients";
}

TEST(ComplexQuotient, PlainAndSwappedBranches) {
  // |c| <= |d|: no swap. (1 + 2j) / (1 + 1j) = 1.5 + 0.5j.
  EXPECT_EQ(complexQuotient({1, 2}, {1, 1}), (Complex{1.5F, 0.5F}));
  // |c| > |d|: swapped. (4 + 2j) / 2 = 2 + 1j, (1 + 0j) / (0 + 1j) = -j.
  EXPECT_EQ(complexQuotient({4, 2}, {2, 0}), (Complex{2.0F, 1.0F}));
  EXPECT_EQ(complexQuotient({1, 0}, {0, 1}), (Complex{0.0F, -1.0F}));
  // (2 + 0j) / (4 + 0j), through the swap: the imaginary part is q*r - p = 0*0 - 0.5... = 0.
  const Complex half = complexQuotient({2, 0}, {4, 0});
  EXPECT_EQ(half.re, 0.5F);
  EXPECT_EQ(half.im, 0.0F);
}

TEST(ComplexQuotient, ZeroDivisorGivesNaNInBothParts) {
  for (const Complex num : {Complex{1, 2}, Complex{0, 0}, Complex{-3, 0}}) {
    const Complex q = complexQuotient(num, {0.0F, -0.0F});
    EXPECT_TRUE(std::isnan(q.re));
    EXPECT_TRUE(std::isnan(q.im));
  }
}

}  // namespace
}  // namespace solbound
