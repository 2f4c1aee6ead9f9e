// The first-order check: at small bounds the exact model agrees with the region to second order
// (which also shows that each corner takes the input combination of its direction: one quantity
// at its wrong end moves the image inside by twice that contribution), a device near an open
// in impedance mode is flagged, and undefined or empty regions give NaN and 0.

#include "evaluation/firstOrderCheck.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <random>

#include "evaluation/evaluatePoint.hpp"

namespace solbound {
namespace {

using Cd = std::complex<double>;

struct Point {
  PointReadings readings;
  PointHalfWidths halfWidths;
  RunSettings settings;
  EvaluationOptions options;
};

/// A plausible analyser measuring `device`, with the bounds 0.01, 0.02, 0.01, 1 and 1 degree
/// times `scale` and the display resolution of four decimals times `scale`.
Point measured(Cd device, int mode, double scale, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const auto polar = [&](double lo, double hi) {
    return std::polar(lo + (hi - lo) * u(rng), std::numbers::pi * (2.0 * u(rng) - 1.0));
  };
  const Cd e00 = polar(0.01, 0.05);
  const Cd e11 = polar(0.1, 0.25);
  const Cd t = polar(0.6, 0.95);
  const auto reading = [&](Cd g) {
    const Cd m = e00 + t * g / (1.0 - e11 * g);
    return Complex{float(m.real()), float(m.imag())};
  };
  Point p;
  p.readings = {.shortReading = reading(-1.0),
                .openReading = reading(1.0),
                .loadReading = reading(0.0),
                .deviceReading = reading(device)};
  const auto scaled = [&](double x) { return float(x * scale); };
  p.settings.resultMode = mode;
  p.settings.shortMagnitudeDeviation = scaled(0.01);
  p.settings.loadReflectionRadius = scaled(0.02);
  p.settings.openMagnitudeDeviation = scaled(0.01);
  p.settings.shortPhaseHalfWidthDeg = scaled(1.0);
  p.settings.openPhaseHalfWidthDeg = scaled(1.0);
  const float db = scaled(0.0005);
  const float deg = scaled(0.005);
  p.halfWidths = {db, db, db, db, deg, deg, deg, deg};
  return p;
}

float excessOf(const Point& p) {
  return evaluatePoint(p.readings, p.halfWidths, p.settings, p.options).firstOrderExcess;
}

TEST(FirstOrderCheck, SecondOrderSmallForSmallBoundsOnEitherMagnitudeSide) {
  std::mt19937 rng(2020U);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int trial = 0; trial < 400; ++trial) {
    const int mode = trial % 2;
    const Cd device = std::polar(0.9 * u(rng), std::numbers::pi * (2.0 * u(rng) - 1.0));
    Point p = measured(device, mode, 0.01, rng);
    p.options.legacyMagnitudeSide = trial % 4 >= 2;
    const float share = excessOf(p);
    // Second order: about 1e-2 of the share at the usual bounds, plus the single-precision
    // rounding of the value against a region a hundred times smaller.
    EXPECT_LT(std::abs(share), 0.005) << trial;
  }
}

// Each uncertain quantity alone: the region is a segment (or the disc), and the exact image at
// each end must lie at that end to second order, corner by corner. A quantity taken at its
// wrong end would put the image at the other end, a share of -2 or +1 of the region's size.
TEST(FirstOrderCheck, EachQuantityAloneAtTheRightEnd) {
  using Setter = void (*)(Point&);
  const Setter quantities[] = {
      [](Point& p) { p.halfWidths.deviceDb = 0.01F; },
      [](Point& p) { p.halfWidths.shortDb = 0.01F; },
      [](Point& p) { p.halfWidths.loadDb = 0.1F; },  // the load reading is small: wider
      [](Point& p) { p.halfWidths.openDb = 0.01F; },
      [](Point& p) { p.halfWidths.deviceDeg = 0.5F; },
      [](Point& p) { p.halfWidths.shortDeg = 0.5F; },
      [](Point& p) { p.halfWidths.loadDeg = 5.0F; },
      [](Point& p) { p.halfWidths.openDeg = 0.5F; },
      [](Point& p) { p.settings.shortPhaseHalfWidthDeg = 0.1F; },
      [](Point& p) { p.settings.openPhaseHalfWidthDeg = 0.1F; },
      [](Point& p) { p.settings.shortMagnitudeDeviation = 0.001F; },
      [](Point& p) { p.settings.openMagnitudeDeviation = 0.001F; },
      [](Point& p) { p.settings.loadReflectionRadius = 0.002F; },
  };
  std::mt19937 rng(31U);
  for (std::size_t q = 0; q < std::size(quantities); ++q) {
    for (int trial = 0; trial < 8; ++trial) {
      Point p = measured(std::polar(0.2 + 0.1 * trial, 1.0 - 0.7 * trial), trial % 2, 0.0, rng);
      p.options.legacyMagnitudeSide = trial % 4 >= 2;
      quantities[q](p);
      const PointEvaluation v = evaluatePoint(p.readings, p.halfWidths, p.settings, p.options);
      const CornerExcesses e =
          cornerExcesses(p.readings, p.halfWidths, p.settings, p.options.magnitudeSide(),
                         v.resultSensitivities, v.contributions, v.region);
      ASSERT_TRUE(e.finite);
      ASSERT_GE(e.count, 2);
      for (int k = 0; k < e.count; ++k) {
        EXPECT_LT(std::abs(e.excess[std::size_t(k)]), 0.01 * e.regionSize)
            << "quantity " << q << " trial " << trial << " corner " << k;
      }
    }
  }
}

TEST(FirstOrderCheck, UsualBoundsStayWellBelowTheWarning) {
  std::mt19937 rng(77U);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int trial = 0; trial < 200; ++trial) {
    const Cd device = std::polar(0.8 * u(rng), std::numbers::pi * (2.0 * u(rng) - 1.0));
    const float share = excessOf(measured(device, trial % 2, 1.0, rng));
    EXPECT_GT(share, 0.0F) << trial;  // the disc's rim alone lies beyond a first-order region
    EXPECT_LT(share, 0.05F) << trial;
  }
}

TEST(FirstOrderCheck, DeviceNearAnOpenIsFlaggedInImpedanceMode) {
  std::mt19937 rng(5U);
  for (const double magnitude : {0.97, 0.99, 0.995}) {
    const Cd device = std::polar(magnitude, 0.05);
    std::mt19937 same = rng;
    EXPECT_GT(excessOf(measured(device, 1, 1.0, rng)), kFirstOrderWarningShare) << magnitude;
    // The reflection of the same measurement is nearly linear in the inputs.
    EXPECT_LT(excessOf(measured(device, 0, 1.0, same)), 0.02F) << magnitude;
  }
}

TEST(FirstOrderCheck, UndefinedAndEmptyRegions) {
  std::mt19937 rng(9U);
  Point undefined = measured({0.3, 0.1}, 0, 1.0, rng);
  undefined.readings.openReading = undefined.readings.shortReading;
  EXPECT_TRUE(std::isnan(excessOf(undefined)));
  Point notANumber = measured({0.3, 0.1}, 1, 1.0, rng);
  notANumber.readings.deviceReading.re = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::isnan(excessOf(notANumber)));
  // Nothing uncertain: a region of size 0, nothing to compare.
  EXPECT_EQ(excessOf(measured({0.3, 0.1}, 0, 0.0, rng)), 0.0F);
  // The load's disc alone: a single corner, looked at in four directions.
  Point disc = measured({0.3, 0.1}, 0, 0.0, rng);
  disc.settings.loadReflectionRadius = 0.02F;
  const float share = excessOf(disc);
  EXPECT_GT(share, 0.0F);
  EXPECT_LT(share, 0.05F);
}

}  // namespace
}  // namespace solbound
