#include "summary/computeRectangularBounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "referenceRegion.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

RegionPolygon polygonOf(const std::array<Complex, 4>& corners) {
  RegionPolygon polygon{};
  for (int j = 1; j <= 4; ++j) polygon[j] = corners[static_cast<std::size_t>(j - 1)];
  return polygon;
}

void expectBounds(const RectangularBounds& got, const RectangularBounds& expected) {
  EXPECT_EQ(test::bitsOf(got.lowerReal), test::bitsOf(expected.lowerReal));
  EXPECT_EQ(test::bitsOf(got.upperReal), test::bitsOf(expected.upperReal));
  EXPECT_EQ(test::bitsOf(got.lowerImaginary), test::bitsOf(expected.lowerImaginary));
  EXPECT_EQ(test::bitsOf(got.upperImaginary), test::bitsOf(expected.upperImaginary));
}

TEST(RectangularBounds, CornerExtremesMovedOutByTheDiscRadius) {
  struct Case {
    const char* name;
    Complex shift;
    Complex coefficient;
    float radiusScale;
    RectangularBounds expected;
  };
  const Case cases[] = {
      {"square, r = 0.5", {0.0F, 0.0F}, {0.3F, 0.4F}, 1.0F, {-1.5F, 1.5F, -1.5F, 1.5F}},
      {"shifted square", {0.2F, 0.1F}, {0.3F, 0.4F}, 1.0F, {-1.3F, 1.7F, -1.4F, 1.6F}},
      {"zero coefficient", {0.2F, 0.1F}, {0.0F, 0.0F}, 1.0F, {-0.8F, 1.2F, -0.9F, 1.1F}},
      {"zero radius scale", {0.0F, 0.0F}, {0.3F, 0.4F}, 0.0F, {-1.0F, 1.0F, -1.0F, 1.0F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<Complex, 4> corners = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (Complex& corner : corners) corner = add(corner, c.shift);
    RectangularBounds bounds;
    computeRectangularBounds(4, polygonOf(corners), c.radiusScale, c.coefficient, bounds);
    expectBounds(bounds, c.expected);
  }
}

TEST(RectangularBounds, OutwardRoundingKeepsTheRegionWithin) {
  // Corners x in {1, 2}, y in {-1, 1} moved out by r = 1e-8: to the nearest float every sum
  // rounds back onto its corner, inside the region; outward each is the next float beyond.
  const RegionPolygon polygon = polygonOf({{{1, -1}, {2, -1}, {2, 1}, {1, 1}}});
  RectangularBounds nearest;
  RectangularBounds outward;
  computeRectangularBounds(4, polygon, 1.0F, {1e-8F, 0.0F}, nearest);
  computeRectangularBounds(4, polygon, 1.0F, {1e-8F, 0.0F}, outward, BoundRounding::kOutward);
  expectBounds(nearest, {1.0F, 2.0F, -1.0F, 1.0F});
  expectBounds(outward, {0.99999994F, 2.00000024F, -1.00000012F, 1.00000012F});
  // A sum that is a float stays as it is.
  computeRectangularBounds(4, polygon, 1.0F, {0.3F, 0.4F}, outward, BoundRounding::kOutward);
  expectBounds(outward, {0.5F, 2.5F, -1.5F, 1.5F});
}

TEST(RectangularBounds, NoCornersLeaveTheSearchStartsMovedByTheRadius) {
  RegionPolygon polygon{};
  polygon[1] = {5.0F, 5.0F};  // beyond the count: never read
  RectangularBounds bounds;
  computeRectangularBounds(0, polygon, 1.0F, {0.3F, 0.4F}, bounds);
  expectBounds(bounds, {1.0e8F, -1.0e8F, 1.0e8F, -1.0e8F});

  // r = 64 is a whole number of the spacing (8) of floats next to 1.0e8.
  computeRectangularBounds(0, polygon, 64.0F, {1.0F, 0.0F}, bounds);
  expectBounds(bounds, {99999936.0F, -99999936.0F, 99999936.0F, -99999936.0F});
}

TEST(RectangularBounds, UndefinedCornersGiveUndefinedBounds) {
  // Not-a-number corners with a finite radius: the strict comparisons alone would report the
  // search start values as bounds.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  RegionPolygon polygon{};
  polygon[1] = {0.5F, 0.5F};
  polygon[2] = {nan, nan};
  RectangularBounds bounds;
  computeRectangularBounds(2, polygon, 1.0F, {0.3F, 0.4F}, bounds);
  EXPECT_TRUE(std::isnan(bounds.lowerReal) && std::isnan(bounds.upperReal) &&
              std::isnan(bounds.lowerImaginary) && std::isnan(bounds.upperImaginary));
}

TEST(RectangularBounds, CornerOrderDoesNotMatter) {
  std::array<Complex, 4> corners = {{{-0.3F, 0.2F}, {0.7F, -0.45F}, {0.9F, 0.6F}, {0.1F, 0.8F}}};
  RectangularBounds first;
  computeRectangularBounds(4, polygonOf(corners), 0.5F, {0.3F, 0.4F}, first);
  expectBounds(first, {rnd(-0.3 - 0.25F), rnd(0.9 + 0.25F), rnd(-0.45 - 0.25F), rnd(0.8 + 0.25F)});
  std::sort(corners.begin(), corners.end(),
            [](const Complex& a, const Complex& b) { return a.im < b.im; });
  do {
    RectangularBounds other;
    computeRectangularBounds(4, polygonOf(corners), 0.5F, {0.3F, 0.4F}, other);
    expectBounds(other, first);
  } while (std::next_permutation(corners.begin(), corners.end(),
                                 [](const Complex& a, const Complex& b) { return a.im < b.im; }));
}

TEST(RectangularBounds, ReproduceTheBoundsOfReferenceRuns) {
  for (const char* name : test::kReferenceRegions) {
    SCOPED_TRACE(name);
    const test::ReferenceRegion r = test::readReferenceRegion(name);
    RectangularBounds bounds;
    computeRectangularBounds(kMaxCorners, r.corners, 1.0F, {r.arcs[1].radius, 0.0F}, bounds);
    const float got[] = {bounds.lowerReal, bounds.upperReal, bounds.lowerImaginary,
                         bounds.upperImaginary};
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(got[k], r.bounds[k], test::referenceTolerance(r.bounds[k])) << k;
    }
  }
}

}  // namespace
}  // namespace solbound
