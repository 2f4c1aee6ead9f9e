// The public library seen from a user's code: several threads at once, a sweep, the statistical
// estimate on an ideal instrument (hand-checked), the half-widths from display digits.

#include "solbound/displayResolution.hpp"
#include "solbound/solbound.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "bitsInputs.hpp"

namespace solbound::api {
namespace {

// Exercises the public API on two kinds of input. Generated points, bundled with their settings
// and half-widths, are evaluated serially first, and those results are the reference for threads;
// the sweep is compared with single-point calls in the same bitwise way. The statistical estimate
// and the display-digit helpers are checked against values worked out by hand, with tolerances
// only where the expected value is itself computed.
struct Point {
  EvaluationSettings settings;
  Readings readings;
  ResolutionHalfWidths halfWidths;
};

// The fixed seed makes every call return the same sequence, so a shorter list is the beginning of
// a longer one. The modes alternate from point to point.
std::vector<Point> generatedPoints(int count) {
  std::mt19937 rng(77);
  std::vector<Point> points;
  for (int i = 0; i < count; ++i) {
    const test::BitsCase c = test::bitsCase(rng, i);
    Point p;
    p.settings.mode = c.mode == 0 ? ResultMode::kReflection : ResultMode::kImpedance;
    p.settings.bounds = {c.bounds[0], c.bounds[1], c.bounds[2], c.bounds[3], c.bounds[4]};
    p.settings.exactBounds = c.exactBounds;
    auto z = [](std::complex<float> v) { return ComplexValue{v.real(), v.imag()}; };
    p.readings = {z(c.shortReading), z(c.openReading), z(c.loadReading), z(c.deviceReading)};
    const float* h = c.halfWidths;
    p.halfWidths = {h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7]};
    points.push_back(p);
  }
  return points;
}

// Compares bytes rather than numbers: two NaNs with equal bits match, while 0.0 and -0.0 differ.
// Padding bytes would be compared as well, so keep that in mind when adding members to
// PointResult.
bool sameBits(const PointResult& a, const PointResult& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(PublicInterface, ThreadsAtOnceGiveTheSerialResults) {
  const std::vector<Point> points = generatedPoints(600);
  std::vector<PointResult> serial(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    serial[i] = evaluatePoint(points[i].settings, points[i].readings, points[i].halfWidths);
  }
  constexpr int kThreads = 6;
  // All rows reach full size before any thread starts, and each thread writes only its own row, so
  // no lock is needed.
  std::vector<std::vector<PointResult>> parallel(kThreads, std::vector<PointResult>(points.size()));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Each thread walks the points from a different start, so that different points are
      // evaluated at the same time.
      for (std::size_t k = 0; k < points.size(); ++k) {
        // Adding a fixed offset modulo the size still visits each point once. With 600 points,
        // thread 2 at k = 500 takes (500 + 194) % 600 = 94.
        const std::size_t i = (k + static_cast<std::size_t>(t) * 97) % points.size();
        parallel[static_cast<std::size_t>(t)][i] =
            evaluatePoint(points[i].settings, points[i].readings, points[i].halfWidths);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      ASSERT_TRUE(sameBits(parallel[static_cast<std::size_t>(t)][i], serial[i]))
          << "thread " << t << " point " << i;
    }
  }
}

TEST(PublicInterface, SweepIsPointByPointAndStopsAtTheShortestSpan) {
  std::vector<Point> points = generatedPoints(40);
  // A sweep takes one settings object for all its points, so the generated settings, which vary
  // from point to point, are replaced by the first.
  for (Point& p : points) p.settings = points[0].settings;
  std::vector<Readings> readings;
  std::vector<ResolutionHalfWidths> halfWidths;
  for (const Point& p : points) {
    readings.push_back(p.readings);
    halfWidths.push_back(p.halfWidths);
  }
  // Five spare results make the inputs the shortest spans, so the count returned must be 40 and
  // not 45.
  std::vector<PointResult> results(points.size() + 5);
  EXPECT_EQ(evaluateSweep(points[0].settings, readings, halfWidths, results), points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_TRUE(sameBits(results[i], evaluatePoint(points[0].settings, readings[i], halfWidths[i])))
        << i;
  }
  // Now the half-widths are shortest, with 7 entries, and they alone limit the sweep.
  EXPECT_EQ(evaluateSweep(points[0].settings, readings, std::span(halfWidths).first(7), results),
            7U);
}

// The ideal instrument (short -1, open +1, load 0) and a device reading of 0.5: the corrected
// value is 0.5 and the coefficients are known in closed form, k = ln(10)/20 per dB:
// per dB of the device k * 0.5, per unit of the short's magnitude (M - M^2)/2 = 0.125, of the
// open's (M + M^2)/2 = 0.375, of the load's reflection 1 - M^2 = 0.75.
TEST(PublicInterface, StatisticalEstimateOfSingleContributions) {
  const Readings ideal{{-1, 0}, {1, 0}, {0, 0}, {0.5F, 0}};
  const double k = std::log(10.0) / 20.0;
  const double radian = 3.1415927 / 180.0;
  struct Case {
    const char* what;
    StandardBounds bounds;
    ResolutionHalfWidths halfWidths;
    double meanRe, varianceRe, varianceIm;
  };
  const Case cases[] = {
      {"device dB, two-sided",
       {},
       {0, 0, 0, 0.3F, 0, 0, 0, 0},
       0,
       std::pow(k * 0.5 * 0.3, 2) / 3,
       0},
      {"device phase, two-sided, in the imaginary part",
       {},
       {0, 0, 0, 0, 0, 0, 0, 2.0F},
       0,
       0,
       std::pow(0.5 * 2.0 * radian, 2) / 3},
      {"short magnitude, one-sided",
       {0.04F, 0, 0, 0, 0},
       {},
       0.125 * 0.04 / 2,
       std::pow(0.125 * 0.04, 2) / 12,
       0},
      {"open magnitude, one-sided",
       {0, 0, 0.02F, 0, 0},
       {},
       0.375 * 0.02 / 2,
       std::pow(0.375 * 0.02, 2) / 12,
       0},
      {"load disc",
       {0, 0.1F, 0, 0, 0},
       {},
       0,
       std::pow(0.75 * 0.1, 2) / 4,
       std::pow(0.75 * 0.1, 2) / 4},
  };
  for (const Case& c : cases) {
    // The standards' magnitudes below 1 by default: the one-sided mean lies on the passive side.
    for (const bool legacySide : {false, true}) {
      const PointResult r = evaluatePoint({ResultMode::kReflection, c.bounds, false, legacySide},
                                          ideal, c.halfWidths);
      EXPECT_EQ(r.resultValue, (ComplexValue{0.5F, 0}));
      const StatisticalEstimate& s = r.statistical;
      const double meanRe = legacySide ? c.meanRe : -c.meanRe;
      EXPECT_NEAR(s.meanOffset.re, meanRe, 1e-6 * c.meanRe + 1e-12) << c.what << legacySide;
      EXPECT_EQ(s.meanOffset.im, 0.0F) << c.what;
      EXPECT_NEAR(s.varianceReal, c.varianceRe, 1e-5 * c.varianceRe + 1e-20) << c.what;
      EXPECT_NEAR(s.varianceImaginary, c.varianceIm, 1e-5 * c.varianceIm + 1e-20) << c.what;
      EXPECT_NEAR(s.covariance, 0.0, 1e-6 * std::sqrt(c.varianceRe * c.varianceIm) + 1e-20)
          << c.what;
    }
  }
}

TEST(PublicInterface, HalfWidthsFromDisplayDigits) {
  // The importer's template: half a unit in the last mantissa decimal, times 10^exponent.
  EXPECT_EQ(halfUnitOfLastDecimal(4), 0.00005F);
  EXPECT_EQ(halfUnitOfLastDecimal(1), 0.05F);
  EXPECT_EQ(halfUnitOfLastDecimal(0), 0.5F);
  struct Case {
    double value;
    int decimals;
    int exponent;
  };
  // The exponent is that of the rounded mantissa. With 4 decimals 9.99996 becomes 10.0000 and
  // moves up to exponent 1, while 9.99994 becomes 9.9999 and stays at 0. The sign has no
  // influence, and zero gets exponent 0.
  const Case cases[] = {
      {-12.345, 4, 1},      {0.0012345, 4, -3}, {9.99996, 4, 1}, {9.99994, 4, 0}, {-179.96, 4, 2},
      {-0.09999996, 4, -1}, {0.0, 4, 0},        {1.0, 4, 0},     {123.45, 2, 2},  {-9.96, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(displayExponent(c.value, c.decimals), c.exponent) << c.value;
  }
  EXPECT_EQ(displayExponent(std::nan(""), 4), 0);
  // The template is scaled by the power of ten: 0.5 * 10^-3 = 0.0005.
  EXPECT_EQ(resolutionHalfWidth(-3, 0.5F), 0.0005F);
  EXPECT_EQ(resolutionHalfWidth(0, 0.25F), 0.25F);
}

// The rigorous result of a point: the value is the first-order evaluation's, the region holds
// every piece's zonotope (its centre and generator corners) and its bounds hold the region; a
// point whose three standards' readings coincide has none, with NaN bounds. (With only the open's
// and the short's equal the cross ratio still maps every reading of the box: to the load.)
TEST(PublicInterface, RigorousPointHoldsItsPiecesAndNamesAMissingEnclosure) {
  EvaluationSettings settings;
  settings.bounds = {0.02F, 0.03F, 0.01F, 1.0F, 0.5F};
  const DisplayedReadings readings{
      {-0.2F, 178.0F}, {-0.3F, 3.0F}, {-32.0F, 40.0F}, {-6.0F, -70.0F}};
  const ResolutionHalfWidths h{5e-5F, 5e-5F, 5e-4F, 5e-5F, 5e-5F, 5e-5F, 5e-3F, 5e-5F};
  for (const ResultMode mode : {ResultMode::kReflection, ResultMode::kImpedance}) {
    settings.mode = mode;
    const RigorousResult r = evaluateRigorousPoint(settings, readings, h);
    ASSERT_EQ(r.failure, EnclosureFailure::kNone);
    ASSERT_EQ(r.pieceCount, 1);
    const RigorousPiece& piece = r.pieces[0];
    const Bounds& b = r.bounds;
    // The corner of the zonotope farthest along each axis, widened by the piece's disc.
    double reach[2] = {piece.radius, piece.radius};
    for (const ComplexDouble& g : piece.generators) {
      reach[0] += std::fabs(g.re);
      reach[1] += std::fabs(g.im);
    }
    EXPECT_LE(b.lowerReal, piece.centre.re - reach[0]);
    EXPECT_GE(b.upperReal, piece.centre.re + reach[0]);
    EXPECT_LE(b.lowerImaginary, piece.centre.im - reach[1]);
    EXPECT_GE(b.upperImaginary, piece.centre.im + reach[1]);
    EXPECT_LT(b.upperReal - b.lowerReal, 2.2 * reach[0]);
    const double magnitude = std::hypot(r.resultValue.re, r.resultValue.im);
    EXPECT_LE(b.lowerMagnitude, magnitude);
    EXPECT_GE(b.upperMagnitude, magnitude);
  }
  // The open's and the short's readings equal: the usual value is not a number, the rigorous
  // bounds are those of the box's image, every one of them a number.
  DisplayedReadings openAsShort = readings;
  openAsShort.openReading = openAsShort.shortReading;
  settings.mode = ResultMode::kReflection;
  const RigorousResult mapped = evaluateRigorousPoint(settings, openAsShort, h);
  EXPECT_TRUE(std::isnan(mapped.resultValue.re));
  EXPECT_EQ(mapped.failure, EnclosureFailure::kNone);
  for (const float bound : {mapped.bounds.lowerReal, mapped.bounds.upperMagnitude,
                            mapped.bounds.lowerPhase, mapped.bounds.upperPhase}) {
    EXPECT_TRUE(std::isfinite(bound));
  }
  DisplayedReadings degenerate = readings;
  degenerate.openReading = degenerate.shortReading;
  degenerate.loadReading = degenerate.shortReading;
  const RigorousResult none = evaluateRigorousPoint(settings, degenerate, h);
  EXPECT_NE(none.failure, EnclosureFailure::kNone);
  EXPECT_EQ(none.pieceCount, 0);
  EXPECT_TRUE(std::isnan(none.bounds.lowerReal) && std::isnan(none.bounds.upperPhase));
}

}  // namespace
}  // namespace solbound::api
