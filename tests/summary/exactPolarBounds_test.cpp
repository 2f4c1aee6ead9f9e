// The exact polar extent of the widened region: the extremes rounded outward on regions worked
// out by hand, and the range of the corners' tangents against every corner's own tangents.

#include "summary/exactPolarBounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

#include "handWorkedRegions.hpp"

namespace solbound {
namespace {

using namespace test;  // the hand-worked regions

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
