// The mend of sampled polar bounds by the exact extent of the widened region, and the exact
// bounds themselves, on regions whose extremes are worked out by hand.
//
// "right": the square [2, 4] x [-1, 1] around 3 + 0j widened by r = 0.5. Its nearest point is
// 2 from the origin (lower magnitude 1.5), its farthest hypot(4, 1) + 0.5 = 4.6231056; the
// tangents from the origin touch the discs around 2 -+ j at -+(atan(1/2) + asin(0.5/sqrt(5)))
// = -+0.68916101. Its size is 8 / 4 + 0.5 = 2.5, so tau = 0.0025 and the phase tolerance
// tau / 3 = 0.00083. "left" is the same square mirrored onto -3 + 0j (phase pi): phases
// pi -+ 0.68916101, that is 2.4524316 to 3.8307537.

#include "summary/mendPolarBounds.hpp"
#include "summary/exactPolarBounds.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <random>

#include "testSupport.hpp"

namespace solbound {
namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Region {
  Complex value;
  std::initializer_list<Complex> corners;
  float radius;
};

const Region kRight{{3, 0}, {{2, -1}, {4, -1}, {4, 1}, {2, 1}}, 0.5F};
const Region kLeft{{-3, 0}, {{-4, -1}, {-2, -1}, {-2, 1}, {-4, 1}}, 0.5F};
// The origin inside, and the origin exactly r from the nearest edge.
const Region kAround{{0.5F, 0.2F}, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 0.1F};
const Region kTouching{{1, 0}, {{0.5F, -1}, {2, -1}, {2, 1}, {0.5F, 1}}, 0.5F};

// The exact extremes rounded outward (hand-checked above, last digit by the float grid).
constexpr float kRightUpper = 4.623106F;     // smallest float above 4.6231056
constexpr float kRightLow = -0.689161062F;   // largest float below -0.68916101
constexpr float kRightHigh = 0.689161062F;   // smallest float above 0.68916101
constexpr float kLeftLow = 2.45243144F;      // largest float below 2.4524316
constexpr float kLeftHigh = 3.8307538F;      // smallest float above 3.8307537
constexpr float kAroundUpper = 1.51421368F;  // smallest float above sqrt(2) + 0.1

float turned(double phase, int turns) {
  return static_cast<float>(phase + turns * kTurn);
}

/// The region's corners and radius as a point's region around its value (only what the mend
/// reads); `count` below zero takes every corner.
PointRegion pointRegionOf(const Region& region, int count = -1) {
  PointRegion p;
  p.resultValue = region.value;
  for (const Complex& c : region.corners) p.corners.vertex[++p.corners.count] = c;
  if (count >= 0) p.corners.count = count;
  p.discRadius = region.radius;
  return p;
}

PolarBounds mend(const Region& region, const PolarBounds& sampled, int count = -1) {
  return mendPolarBounds(sampled, pointRegionOf(region, count));
}

PolarBounds exact(const Region& region, const PolarBounds& sampled = {}) {
  return exactPolarBounds(sampled, pointRegionOf(region));
}

::testing::AssertionResult sameBounds(const PolarBounds& got, const PolarBounds& expected) {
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

TEST(MendPolarBounds, ReplacesOnlyTheBoundsThatMissMoreThanTau) {
  struct Case {
    const char* name;
    const Region& region;
    PolarBounds sampled;
    PolarBounds expected;
  };
  const PolarBounds good{1.502F, 4.621F, -0.6884F, 0.6884F};  // each within tau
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
  const PolarBounds sampled{1.6F, 4.0F, -0.5F, 0.5F};  // short everywhere on kRight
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
  const PolarBounds undefined{kNaN, kNaN, kNaN, kNaN};
  EXPECT_TRUE(sameBounds(exact(kRight, undefined), undefined));
}

TEST(ExactPolarBounds, AreTheExtremesRoundedOutward) {
  EXPECT_TRUE(sameBounds(exact(kRight), {1.5F, kRightUpper, kRightLow, kRightHigh}));
  EXPECT_TRUE(sameBounds(exact(kLeft), {1.5F, kRightUpper, kLeftLow, kLeftHigh}));
  const float wholeTurn = static_cast<float>(2.0 * double(3.1415927F));
  EXPECT_TRUE(sameBounds(exact(kAround), {0.0F, kAroundUpper, 0.0F, wholeTurn}));
  EXPECT_TRUE(sameBounds(exact(kTouching), {0.0F, 2.73606801F, 0.0F, wholeTurn}));
}

/// A corner set for the tangents' range, of one of eight kinds (see below), around a cloud
/// centre: its corners, the phase it is seen from and the radius of its discs.
struct TangentCase {
  int kind = 0;
  int count = 0;
  RegionPolygon corners{};
  float phase = 0.0F;
  float radius = 0.0F;
  bool usable = false;  // the origin outside every disc
};

/// Corner m of a cloud of the given kind around (cx, cy).
Complex tangentCaseCorner(std::mt19937& rng, int kind, int m, double cx, double cy, double spread) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  double x = cx + spread * unit(rng);
  double y = cy + spread * unit(rng);
  if (kind == 2 && rng() % 3 == 0) y = 0.0;  // on an axis
  if (kind == 2 && rng() % 3 == 0) x = rng() % 2 == 0 ? 0.0 : -0.0;
  if (kind == 3 && m % 2 == 0) {  // a second size
    x *= 1e-6;
    y *= 1e-6;
  }
  if (kind == 6) {  // on one ray from the origin: nearly equal phases
    const double along = 1.0 + 0.5 * (1.0 + unit(rng));
    x = cx * along;
    y = cy * along;
  }
  if (kind == 7) {  // a few units of the last place apart
    x = cx * (1.0 + std::ldexp(double(rng() % 8), -23));
    y = cy * (1.0 + std::ldexp(double(rng() % 8), -23));
  }
  return {static_cast<float>(x), static_cast<float>(y)};
}

TangentCase randomTangentCase(std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_real_distribution<double> share(0.0, 1.0);
  TangentCase c;
  c.count = std::uniform_int_distribution<int>(1, kMaxCorners)(rng);
  c.kind = std::uniform_int_distribution<int>(0, 7)(rng);
  const double scale = std::ldexp(1.0, std::uniform_int_distribution<int>(-60, 60)(rng));
  const double spread = scale * std::ldexp(1.0, -static_cast<int>(rng() % 30));
  const double cx = scale * unit(rng);
  const double cy = scale * unit(rng);
  double nearest = std::numeric_limits<double>::infinity();
  for (int m = 1; m <= c.count; ++m) {
    const bool repeat = c.kind == 1 && m > 1 && rng() % 2 == 0;  // equal tangent phases
    c.corners[m] = repeat ? c.corners[m - 1] : tangentCaseCorner(rng, c.kind, m, cx, cy, spread);
    nearest = std::min(nearest, std::hypot(double(c.corners[m].re), double(c.corners[m].im)));
  }
  double t = share(rng);  // the radius's share of the nearest corner's distance
  if (c.kind == 4) t = 0.0;
  if (c.kind == 5 || c.kind == 7) t = 1.0 - std::ldexp(share(rng), -static_cast<int>(rng() % 40));
  if (c.kind == 6) t = rng() % 2 == 0 ? 0.0 : std::ldexp(share(rng), -static_cast<int>(rng() % 40));
  c.radius = static_cast<float>(t * nearest * (1.0 - 1e-6));
  // The phase of the cloud's centre (the result value's), or any phase at all.
  c.phase = rng() % 2 == 0 ? static_cast<float>(std::atan2(cy, cx))
                           : static_cast<float>(std::numbers::pi * unit(rng));
  c.usable = nearest > 0.0 && c.radius < nearest;
  return c;
}

TEST(TangentRange, SameBitsAsEveryCornersTangents) {
  // Random and degenerate corner sets with the origin outside every disc: clouds at every
  // scale, anywhere around the origin and seen from any phase (tangents across the half turn
  // from it among them), radii from 0 to nearly the nearest corner's distance, repeated corners
  // (equal tangent phases), corners on the axes, corners far apart in size, corners on one ray
  // from the origin or a few units of the last place apart (nearly equal tangent phases).
  std::mt19937 rng(20270103U);
  long corners = 0;
  for (int region = 0; region < 300000; ++region) {
    const TangentCase c = randomTangentCase(rng);
    if (!c.usable) continue;
    const TangentRange fast = tangentRange(c.count, c.corners, c.phase, c.radius);
    const TangentRange plain = tangentRangeOverEveryCorner(c.count, c.corners, c.phase, c.radius);
    corners += c.count;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(fast.lower), std::bit_cast<std::uint64_t>(plain.lower))
        << "region " << region << " kind " << c.kind;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(fast.upper), std::bit_cast<std::uint64_t>(plain.upper))
        << "region " << region << " kind " << c.kind;
  }
  EXPECT_GT(corners, 3000000);
}

}  // namespace
}  // namespace solbound
