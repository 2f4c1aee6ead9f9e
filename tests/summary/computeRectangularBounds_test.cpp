/*
 * Checks that computeRectangularBounds returns the smallest and largest corner coordinates, each
 * moved outward by the disc radius. Most cases build a polygon with polygonOf and compare all four
 * bounds bit for bit through expectBounds. Further cases cover outward rounding, an empty polygon,
 * not-a-number corners and every order of four corners. The last test compares with stored
 * reference runs, within a tolerance instead of bit for bit.
 */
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

// Vertices count from 1, so the count is raised before each store and slot 0 stays unused; this
// relies on a new Polygon starting with a count of 0.
Polygon polygonOf(const std::array<Complex, 4>& corners) {
  Polygon polygon;
  for (const Complex corner : corners) polygon.vertex[++polygon.count] = corner;
  return polygon;
}

// Compares bit patterns because a float comparison would take -0 and +0 as equal and could never
// match a not-a-number.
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
    float radius;
    RectangularBounds expected;
  };
  const Case cases[] = {
      {"square, r = 0.5", {0.0F, 0.0F}, 0.5F, {-1.5F, 1.5F, -1.5F, 1.5F}},
      {"shifted square", {0.2F, 0.1F}, 0.5F, {-1.3F, 1.7F, -1.4F, 1.6F}},
      {"shifted square without a disc", {0.2F, 0.1F}, 0.0F, {-0.8F, 1.2F, -0.9F, 1.1F}},
      {"square without a disc", {0.0F, 0.0F}, 0.0F, {-1.0F, 1.0F, -1.0F, 1.0F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<Complex, 4> corners = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    // For the shifted square the lowest real corner is -1 + 0.2 = -0.8, and the radius 0.5 takes
    // it to -1.3; the highest is 1.2 and goes to 1.7.
    for (Complex& corner : corners) corner = add(corner, c.shift);
    expectBounds(computeRectangularBounds(polygonOf(corners), c.radius), c.expected);
  }
}

TEST(RectangularBounds, OutwardRoundingKeepsTheRegionWithin) {
  // Corners x in {1, 2}, y in {-1, 1} moved out by r = 1e-8: to the nearest float every sum
  // rounds back onto its corner, inside the region; outward each is the next float beyond.
  const Polygon polygon = polygonOf({{{1, -1}, {2, -1}, {2, 1}, {1, 1}}});
  expectBounds(computeRectangularBounds(polygon, 1e-8F), {1.0F, 2.0F, -1.0F, 1.0F});
  expectBounds(computeRectangularBounds(polygon, 1e-8F, BoundRounding::kOutward),
               {0.99999994F, 2.00000024F, -1.00000012F, 1.00000012F});
  // A sum that is a float stays as it is.
  expectBounds(computeRectangularBounds(polygon, 0.5F, BoundRounding::kOutward),
               {0.5F, 2.5F, -1.5F, 1.5F});
}

TEST(RectangularBounds, NoCornersLeaveTheSearchStartsMovedByTheRadius) {
  Polygon polygon;
  polygon.vertex[1] = {5.0F, 5.0F};  // beyond the count: never read
  // Near 1.0e8 a radius of 0.5 is far below half the float spacing, so the sum rounds back to the
  // start value.
  expectBounds(computeRectangularBounds(polygon, 0.5F), {1.0e8F, -1.0e8F, 1.0e8F, -1.0e8F});

  // r = 64 is a whole number of the spacing (8) of floats next to 1.0e8.
  expectBounds(computeRectangularBounds(polygon, 64.0F),
               {99999936.0F, -99999936.0F, 99999936.0F, -99999936.0F});
}

TEST(RectangularBounds, UndefinedCornersGiveUndefinedBounds) {
  // Not-a-number corners with a finite radius: the strict comparisons alone would report the
  // search start values as bounds.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Polygon polygon;
  // A single undefined corner after a finite one must be enough to make all four bounds undefined.
  polygon.count = 2;
  polygon.vertex[1] = {0.5F, 0.5F};
  polygon.vertex[2] = {nan, nan};
  const RectangularBounds bounds = computeRectangularBounds(polygon, 0.5F);
  EXPECT_TRUE(std::isnan(bounds.lowerReal) && std::isnan(bounds.upperReal) &&
              std::isnan(bounds.lowerImaginary) && std::isnan(bounds.upperImaginary));
}

TEST(RectangularBounds, CornerOrderDoesNotMatter) {
  std::array<Complex, 4> corners = {{{-0.3F, 0.2F}, {0.7F, -0.45F}, {0.9F, 0.6F}, {0.1F, 0.8F}}};
  const RectangularBounds first = computeRectangularBounds(polygonOf(corners), 0.25F);
  expectBounds(first, {rnd(-0.3 - 0.25F), rnd(0.9 + 0.25F), rnd(-0.45 - 0.25F), rnd(0.8 + 0.25F)});
  // next_permutation reaches all 24 orders only when it starts from the sorted one, and both calls
  // must use the same comparison. The imaginary parts are distinct, so no order is skipped as a
  // duplicate.
  std::sort(corners.begin(), corners.end(),
            [](const Complex& a, const Complex& b) { return a.im < b.im; });
  do {
    expectBounds(computeRectangularBounds(polygonOf(corners), 0.25F), first);
  } while (std::next_permutation(corners.begin(), corners.end(),
                                 [](const Complex& a, const Complex& b) { return a.im < b.im; }));
}

TEST(RectangularBounds, ReproduceTheBoundsOfReferenceRuns) {
  for (const char* name : test::kReferenceRegions) {
    SCOPED_TRACE(name);
    const test::ReferenceRegion r = test::readReferenceRegion(name);
    const RectangularBounds bounds =
        computeRectangularBounds(r.region.corners, r.region.discRadius);
    const float got[] = {bounds.lowerReal, bounds.upperReal, bounds.lowerImaginary,
                         bounds.upperImaginary};
    for (std::size_t k = 0; k < 4; ++k) {
      // The first four reference values are the rectangular bounds, in the order of got.
      EXPECT_NEAR(got[k], r.bounds[k], test::referenceTolerance(r.bounds[k])) << k;
    }
  }
}

}  // namespace
}  // namespace solbound
