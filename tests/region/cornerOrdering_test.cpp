#include "region/cornerOrdering.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "common/arctangent.hpp"

#include "regionTestSupport.hpp"

namespace solbound {
namespace {

using test::polygonOf;
using test::verticesAre;

TEST(SortVerticesByAngle, AscendingAngleFromNextToMinusPi) {
  struct Case {
    std::vector<Complex> input;
    std::vector<int> order;  // input numbers at the output positions
  };
  auto at = [](double angle) {
    return Complex{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
  };
  const Case cases[] = {
      {{at(0.5), at(-3), at(3), at(-0.5)}, {2, 4, 1, 3}},
      // On the negative real axis the sign of the zero imaginary part decides: -pi comes
      // first, pi last.
      {{{0, 1}, {-1, 0}, {0, -1}, {-1, -0.0F}, {1, 0}}, {4, 3, 5, 1, 2}},
      // Equal angles keep their input order.
      {{{1, 1}, {-1, 0}, {2, 2}, {0, -1}, {3, 3}}, {4, 1, 3, 5, 2}},
      {{{0.5F, 0.25F}}, {1}},
  };
  for (const Case& c : cases) {
    const RegionPolygon input = polygonOf(c.input);
    std::vector<Complex> expected;
    for (const int i : c.order) expected.push_back(input[i]);
    const int count = static_cast<int>(c.input.size());
    const Polygon sorted = sortVerticesByAngle(test::counted(input, count));
    EXPECT_TRUE(verticesAre(sorted.vertex, sorted.count, expected));
  }
}

TEST(SortVerticesByAngle, EmptyPolygonGivesNoVertices) {
  const Polygon sorted = sortVerticesByAngle(test::counted(polygonOf({{1, 1}}), 0));
  EXPECT_EQ(sorted.count, 0);
  EXPECT_EQ(sorted.vertex[1], Complex{});
}

TEST(SortVerticesByAngle, RegionWithTheOriginAtACornerIsOrderedAroundItsInside) {
  // The parallelogram 0, 1, 1 + j, j seen from the origin would put 0 (angle 0) between the
  // others; ordered around its centre it comes out counter-clockwise.
  const RegionPolygon input = polygonOf({{1, 0}, {0, 1}, {0, 0}, {1, 1}});
  const RegionPolygon result = sortVerticesByAngle(test::counted(input, 4)).vertex;
  EXPECT_TRUE(verticesAre(result, 4, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

TEST(SortVerticesByAngle, NotANumberVerticesComeLastInInputOrder) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const RegionPolygon input = polygonOf({{nan, 1}, {0, -1}, {1, nan}, {-1, 0}});
  const RegionPolygon result = sortVerticesByAngle(test::counted(input, 4)).vertex;
  EXPECT_EQ(result[1], (Complex{0, -1}));
  EXPECT_EQ(result[2], (Complex{-1, 0}));
  EXPECT_TRUE(std::isnan(result[3].re) && result[3].im == 1.0F);
  EXPECT_TRUE(result[4].re == 1.0F && std::isnan(result[4].im));
}

/// A region around the origin (a square around it, then vertices each with its opposite) with
/// many equal angles: vertices repeated, on one ray from the origin, on the real axis with
/// either zero; some not a number.
std::vector<Complex> regionRichInEqualAngles(std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::vector<Complex> input{{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
  const int pairs = static_cast<int>(rng() % (kMaxPolygonVertices / 2 - 1));
  for (int k = 0; k < pairs; ++k) {
    Complex v{static_cast<float>(unit(rng)), static_cast<float>(unit(rng))};
    const auto kind = rng() % 6;
    if (kind == 0) v = input[rng() % input.size()];  // repeated
    if (kind == 1) {                                 // on the same ray
      const Complex w = input[rng() % input.size()];
      v = {w.re * 2.0F, w.im * 2.0F};
    }
    if (kind == 2) v.im = rng() % 2 == 0 ? 0.0F : -0.0F;  // on the real axis
    if (kind == 3 && rng() % 4 == 0) v.re = std::numeric_limits<float>::quiet_NaN();
    input.push_back(v);
    input.push_back(negate(v));
  }
  std::shuffle(input.begin(), input.end(), rng);
  return input;
}

/// Whether `result` holds the vertices of `input` by angle, those of equal angle in input
/// order, then those without an angle in input order.
testing::AssertionResult stableByAngle(const std::vector<Complex>& input, const Polygon& result) {
  const auto bits = [](Complex v) {
    return std::uint64_t{std::bit_cast<std::uint32_t>(v.re)} << 32U |
           std::bit_cast<std::uint32_t>(v.im);
  };
  if (result.count != static_cast<int>(input.size())) return testing::AssertionFailure();
  std::vector<bool> used(input.size(), false);
  int lastPosition = -1;
  float lastAngle = -std::numeric_limits<float>::infinity();
  bool inNaNs = false;
  for (int p = 1; p <= result.count; ++p) {
    const Complex v = result.vertex[p];
    const float angle = arctangent(v.im, v.re);
    // The earliest unused input position holding these bits.
    std::size_t position = 0;
    while (position < input.size() && (used[position] || bits(input[position]) != bits(v))) {
      ++position;
    }
    if (position == input.size()) return testing::AssertionFailure() << "vertex " << p << " new";
    used[position] = true;
    const int at = static_cast<int>(position);
    const bool inOrder = std::isnan(angle) ? !inNaNs || at > lastPosition
                                           : !inNaNs && (angle > lastAngle ||
                                                         (angle == lastAngle && at > lastPosition));
    if (!inOrder) return testing::AssertionFailure() << "vertex " << p << " out of order";
    inNaNs = inNaNs || std::isnan(angle);
    if (!std::isnan(angle)) lastAngle = angle;
    lastPosition = at;
  }
  return testing::AssertionSuccess();
}

TEST(SortVerticesByAngle, StableByAngleOnRegionsAroundTheOrigin) {
  std::mt19937 rng(20270103U);
  for (int polygon = 0; polygon < 200000; ++polygon) {
    const std::vector<Complex> input = regionRichInEqualAngles(rng);
    const Polygon result = sortVerticesByAngle({static_cast<int>(input.size()), polygonOf(input)});
    ASSERT_TRUE(stableByAngle(input, result)) << "polygon " << polygon;
  }
}

}  // namespace
}  // namespace solbound
