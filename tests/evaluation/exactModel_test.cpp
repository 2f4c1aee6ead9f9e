// The exact error model: hand-worked values, error terms and lossy standards recovered through
// the forward model m = e00 + e10e01 G / (1 - e11 G), agreement with the program's float
// correction for nominal standards, and the degenerate readings.

#include "evaluation/exactModel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "calibration/correctReflection.hpp"

namespace solbound {
namespace {

using C = ExactComplex;

struct Analyser {
  C e00;
  C e11;
  C tracking;
  C reading(C gamma) const { return e00 + tracking * gamma / (1.0 - e11 * gamma); }
};

ExactReadings readingsOf(const Analyser& a, const StandardReflections& s, C device) {
  return {.shortReading = a.reading(s.shortStandard),
          .openReading = a.reading(s.openStandard),
          .loadReading = a.reading(s.loadStandard),
          .deviceReading = a.reading(device)};
}

TEST(ExactModel, HandWorkedValuesOfAPerfectAnalyser) {
  // Readings equal to the reflections: e00 = e11 = 0, e10e01 = 1.
  const ExactReadings r{.shortReading = {-1.0, 0.0},
                        .openReading = {1.0, 0.0},
                        .loadReading = {0.0, 0.0},
                        .deviceReading = {0.5, 0.25}};
  const C gamma = exactCorrectedValue(r, {}, 0);
  EXPECT_DOUBLE_EQ(gamma.real(), 0.5);
  EXPECT_DOUBLE_EQ(gamma.imag(), 0.25);
  // 50 (1.5 + 0.25j) / (0.5 - 0.25j) = 110 + 80j.
  const C z = exactCorrectedValue(r, {}, 1);
  EXPECT_NEAR(z.real(), 110.0, 1e-12);
  EXPECT_NEAR(z.imag(), 80.0, 1e-12);
  // A matched device reads the directivity: 50 ohms.
  EXPECT_NEAR(std::abs(exactCorrectedValue({.shortReading = {-1.0, 0.0},
                                            .openReading = {1.0, 0.0},
                                            .loadReading = {},
                                            .deviceReading = {}},
                                           {}, 1) -
                       50.0),
              0.0, 1e-12);
}

TEST(ExactModel, RecoversTheDeviceBehindAnyAnalyserAndStandards) {
  struct Case {
    Analyser analyser;
    StandardReflections standards;
    C device;
  };
  const Case cases[] = {
      // Real error terms, lossy standards, a load off zero.
      {{{0.1, 0.0}, {0.2, 0.0}, {0.5, 0.0}}, {{-0.9, 0.0}, {0.1, 0.0}, {0.8, 0.0}}, {0.5, 0.0}},
      // A typical analyser, standards with offset phases and a small loss.
      {{{0.02, -0.01}, {0.15, 0.08}, {0.7, -0.3}},
       {std::polar(-0.995, 0.02), {0.01, -0.005}, std::polar(0.99, -0.015)},
       {-0.3, 0.6}},
      // A device near the open, where a first-order model is weakest.
      {{{0.03, 0.02}, {-0.1, 0.2}, {0.4, 0.5}},
       {std::polar(-0.98, -0.01), {-0.02, 0.0}, std::polar(0.97, 0.03)},
       std::polar(0.999, 0.01)},
      // The device is the open standard itself: its reading equals the open's.
      {{{0.03, 0.02}, {-0.1, 0.2}, {0.4, 0.5}},
       {std::polar(-0.98, -0.01), {-0.02, 0.0}, std::polar(0.97, 0.03)},
       std::polar(0.97, 0.03)},
  };
  for (const Case& c : cases) {
    const ExactReadings r = readingsOf(c.analyser, c.standards, c.device);
    EXPECT_LT(std::abs(exactCorrectedValue(r, c.standards, 0) - c.device), 1e-12);
    const C z = 50.0 * (1.0 + c.device) / (1.0 - c.device);
    EXPECT_LT(std::abs(exactCorrectedValue(r, c.standards, 1) - z), 1e-9 * std::abs(z));
  }
}

TEST(ExactModel, AgreesWithTheFloatCorrectionForNominalStandards) {
  const Analyser a{{0.03, 0.01}, {0.12, -0.07}, {0.8, 0.2}};
  const C device{0.4, -0.35};
  const auto toFloat = [](C z) { return Complex{float(z.real()), float(z.imag())}; };
  const PointReadings readings{.shortReading = toFloat(a.reading(-1.0)),
                               .openReading = toFloat(a.reading(1.0)),
                               .loadReading = toFloat(a.reading(0.0)),
                               .deviceReading = toFloat(a.reading(device))};
  const Complex floatGamma = correctReflection(readings.shortReading, readings.loadReading,
                                               readings.openReading, readings.deviceReading)
                                 .correctedGamma;
  const C gamma = exactCorrectedValue(exactReadings(readings), {}, 0);
  EXPECT_LT(std::abs(gamma - C{floatGamma.re, floatGamma.im}), 1e-6);
  EXPECT_LT(std::abs(gamma - device), 1e-6);
}

TEST(ExactModel, ReadingsFromTheDisplay) {
  const C r = exactReading(-6.0, 90.0);
  EXPECT_NEAR(r.real(), 0.0, 1e-15);
  EXPECT_NEAR(r.imag(), std::pow(10.0, -0.3), 1e-15);
}

TEST(ExactModel, ReadingsThatDetermineNoErrorTermsGiveNonFiniteValues) {
  const ExactReadings sameShortAndOpen{.shortReading = {0.5, 0.0},
                                       .openReading = {0.5, 0.0},
                                       .loadReading = {0.0, 0.0},
                                       .deviceReading = {0.2, 0.0}};
  const C gamma = exactCorrectedValue(sameShortAndOpen, {}, 0);
  EXPECT_FALSE(std::isfinite(gamma.real()) && std::isfinite(gamma.imag()));
}

}  // namespace
}  // namespace solbound
