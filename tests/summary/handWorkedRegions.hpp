#pragma once
// Regions whose polar extremes are worked out by hand, shared by the tests of the exact extent
// and of the mend.
//
// "right": the square [2, 4] x [-1, 1] around 3 + 0j widened by r = 0.5. Its nearest point is
// 2 from the origin (lower magnitude 1.5), its farthest hypot(4, 1) + 0.5 = 4.6231056; the
// tangents from the origin touch the discs around 2 -+ j at -+(atan(1/2) + asin(0.5/sqrt(5)))
// = -+0.68916101. Its size is 8 / 4 + 0.5 = 2.5, so tau = 0.0025 and the phase tolerance
// tau / 3 = 0.00083. "left" is the same square mirrored onto -3 + 0j (phase pi): phases
// pi -+ 0.68916101, that is 2.4524316 to 3.8307537.

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>

#include "region/pointRegion.hpp"
#include "summary/exactPolarBounds.hpp"
#include "testSupport.hpp"

namespace solbound::test {

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInf = std::numeric_limits<float>::infinity();

struct Region {
  Complex value;
  std::initializer_list<Complex> corners;
  float radius;
};

inline const Region kRight{{3, 0}, {{2, -1}, {4, -1}, {4, 1}, {2, 1}}, 0.5F};
inline const Region kLeft{{-3, 0}, {{-4, -1}, {-2, -1}, {-2, 1}, {-4, 1}}, 0.5F};
// The origin inside, and the origin exactly r from the nearest edge.
inline const Region kAround{{0.5F, 0.2F}, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 0.1F};
inline const Region kTouching{{1, 0}, {{0.5F, -1}, {2, -1}, {2, 1}, {0.5F, 1}}, 0.5F};

// The exact extremes rounded outward (hand-checked above, last digit by the float grid).
inline constexpr float kRightUpper = 4.623106F;     // smallest float above 4.6231056
inline constexpr float kRightLow = -0.689161062F;   // largest float below -0.68916101
inline constexpr float kRightHigh = 0.689161062F;   // smallest float above 0.68916101
inline constexpr float kLeftLow = 2.45243144F;      // largest float below 2.4524316
inline constexpr float kLeftHigh = 3.8307538F;      // smallest float above 3.8307537
inline constexpr float kAroundUpper = 1.51421368F;  // smallest float above sqrt(2) + 0.1

/// The region's corners and radius as a point's region around its value (only what the mend
/// reads); `count` below zero takes every corner.
inline PointRegion pointRegionOf(const Region& region, int count = -1) {
  PointRegion p;
  p.resultValue = region.value;
  for (const Complex& c : region.corners) p.corners.vertex[++p.corners.count] = c;
  if (count >= 0) p.corners.count = count;
  p.discRadius = region.radius;
  return p;
}

inline PolarBounds exact(const Region& region, const PolarBounds& sampled = {}) {
  return exactPolarBounds(sampled, pointRegionOf(region));
}

inline ::testing::AssertionResult sameBounds(const PolarBounds& got, const PolarBounds& expected) {
  const float g[4] = {got.lowerMagnitude, got.upperMagnitude, got.lowerPhase, got.upperPhase};
  const float e[4] = {expected.lowerMagnitude, expected.upperMagnitude, expected.lowerPhase,
                      expected.upperPhase};
  for (int k = 0; k < 4; ++k) {
    if (test::bitsOf(g[k]) != test::bitsOf(e[k])) {
      return ::testing::AssertionFailure()
             << "bound " << k << " is " << g[k] << ", expected " << e[k] << " (got "
             << got.lowerMagnitude << " " << got.upperMagnitude << " " << got.lowerPhase << " "
             << got.upperPhase << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace solbound::test
