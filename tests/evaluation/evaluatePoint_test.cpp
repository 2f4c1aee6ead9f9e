// Soundness of a point's bounds on realistic readings: every corner of the exact uncertainty
// region (each two-sided contribution at -1 or +1, each one-sided one at 0 or 1, plus a point on
// the rim of the load standard's disc) lies within the rectangular bounds, and its magnitude and
// phase within the polar bounds up to the sampling of the boundary.
//
// Tolerances. The rectangular bounds are exact up to the float rounding of the construction:
// a few units in the last place of the result value's size. The polar bounds come from 31
// samples of each edge and arc, so any boundary point is within delta = (longest edge, or
// longest arc length) / 60 of a sample: a magnitude may lie delta outside the sampled range and
// a phase asin(delta / |z|) outside it.

#include "evaluation/evaluatePoint.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

#include "common/limits.hpp"
#include "input/readingToComplex.hpp"

namespace solbound {
namespace {

using Cd = std::complex<double>;

Cd polarCd(std::mt19937& rng, double lo, double hi) {
  std::uniform_real_distribution<double> magnitude(lo, hi);
  std::uniform_real_distribution<double> phase(-std::numbers::pi, std::numbers::pi);
  return std::polar(magnitude(rng), phase(rng));
}

Complex toComplex(Cd z) {
  return {static_cast<float>(z.real()), static_cast<float>(z.imag())};
}
Cd toCd(Complex z) {
  return {z.re, z.im};
}

struct Case {
  RunSettings settings;
  EvaluationOptions options;
  PointReadings readings;
  PointHalfWidths halfWidths;
};

/// Readings of a plausible analyser: directivity about -30 dB, source match -20..-12 dB,
/// tracking 0.6..0.95; a device anywhere from very well matched to a strong reflection.
Case realisticCase(std::mt19937& rng, int mode) {
  const Cd e00 = polarCd(rng, 0.01, 0.05);
  const Cd e11 = polarCd(rng, 0.1, 0.25);
  const Cd t = polarCd(rng, 0.6, 0.95);
  const auto reading = [&](Cd gamma) { return toComplex(e00 + t * gamma / (1.0 - e11 * gamma)); };
  std::uniform_real_distribution<double> kind(0.0, 1.0);
  const double k = kind(rng);
  const Cd device = k < 0.3 ? polarCd(rng, 0.0, 0.03) : polarCd(rng, 0.03, 0.95);
  Case c;
  c.settings.resultMode = mode;
  c.settings.shortMagnitudeDeviation = 0.01F;
  c.settings.loadReflectionRadius = 0.02F;
  c.settings.openMagnitudeDeviation = 0.01F;
  c.settings.shortPhaseHalfWidthDeg = 1.0F;
  c.settings.openPhaseHalfWidthDeg = 1.0F;
  c.readings = {.shortReading = reading(-1.0),
                .openReading = reading(1.0),
                .loadReading = reading(polarCd(rng, 0.0, 0.01)),
                .deviceReading = reading(device)};
  const float db = 0.0005F;
  const float deg = 0.005F;
  c.halfWidths = {db, db, db, db, deg, deg, deg, deg};
  return c;
}

/// Largest distance of a boundary point from its nearest sample.
double samplingDistance(const PointEvaluation& p) {
  double longest = 0.0;
  for (int i = 1; i <= p.region.corners.count; ++i) {
    const Edge& e = p.region.edges[i];
    longest = std::max(longest, std::abs(toCd(p.region.widened.vertex[e.secondVertex]) -
                                         toCd(p.region.widened.vertex[e.firstVertex])));
    const CornerArc& a = p.region.arcs[i];
    longest = std::max(longest, double(a.radius) * std::fabs(double(a.endAngle) - a.startAngle));
  }
  return longest / 60.0;
}

int checkPoint(const Case& c) {
  const PointEvaluation p = evaluatePoint(c.readings, c.halfWidths, c.settings, c.options);
  const SensitivitySet& s = p.resultSensitivities;
  const double piOver180 = std::numbers::pi / 180.0;
  const Cd twoSided[10] = {
      toCd(s.perDeviceDb) * double(c.halfWidths.deviceDb),
      toCd(s.perShortDb) * double(c.halfWidths.shortDb),
      toCd(s.perLoadDb) * double(c.halfWidths.loadDb),
      toCd(s.perOpenDb) * double(c.halfWidths.openDb),
      toCd(s.perDevicePhase) * double(c.halfWidths.deviceDeg) * piOver180,
      toCd(s.perShortPhase) * double(c.halfWidths.shortDeg) * piOver180,
      toCd(s.perLoadPhase) * double(c.halfWidths.loadDeg) * piOver180,
      toCd(s.perOpenPhase) * double(c.halfWidths.openDeg) * piOver180,
      toCd(s.perShortStandardPhase) * double(c.settings.shortPhaseHalfWidthDeg) * piOver180,
      toCd(s.perOpenStandardPhase) * double(c.settings.openPhaseHalfWidthDeg) * piOver180};
  const MagnitudeSide side = c.options.magnitudeSide();
  const Cd oneSided[2] = {toCd(magnitudeSideCoefficient(s.perShortStandardMagnitude, side)) *
                              double(c.settings.shortMagnitudeDeviation),
                          toCd(magnitudeSideCoefficient(s.perOpenStandardMagnitude, side)) *
                              double(c.settings.openMagnitudeDeviation)};
  const double r = p.region.discRadius;
  const Cd value = toCd(p.resultValue);
  double extent = r;
  for (const Cd v : twoSided) extent += std::abs(v);
  for (const Cd v : oneSided) extent += std::abs(v);
  const double rounding = 1e-6 * (std::abs(value) + extent);
  const double delta = samplingDistance(p) + rounding;
  const RectangularBounds& rect = p.rectangular;
  const PolarBounds& polar = p.polar;

  int outside = 0;
  for (int mask = 0; mask < (1 << 12); ++mask) {
    Cd z = value;
    for (int k = 0; k < 10; ++k) z += (mask >> k & 1) ? twoSided[k] : -twoSided[k];
    for (int k = 0; k < 2; ++k) z += (mask >> (10 + k) & 1) ? oneSided[k] : 0.0;
    for (int d = 0; d < 8; ++d) {
      const Cd w = z + std::polar(r, d * std::numbers::pi / 4.0);
      bool ok = w.real() >= rect.lowerReal - rounding && w.real() <= rect.upperReal + rounding &&
                w.imag() >= rect.lowerImaginary - rounding &&
                w.imag() <= rect.upperImaginary + rounding;
      const double m = std::abs(w);
      ok = ok && m >= polar.lowerMagnitude - delta && m <= polar.upperMagnitude + delta;
      if (m > 2.0 * delta) {
        const double slack = std::asin(std::min(1.0, delta / m)) + 1e-6;
        const double angle = std::arg(w);
        bool inRange = false;
        for (const double shift : {-2.0 * std::numbers::pi, 0.0, 2.0 * std::numbers::pi}) {
          const double a = angle + shift;
          inRange = inRange || (a >= polar.lowerPhase - slack && a <= polar.upperPhase + slack);
        }
        ok = ok && inRange;
      }
      if (!ok) ++outside;
    }
  }
  return outside;
}

TEST(EvaluatePoint, BoundsHoldEveryCornerOfTheRegion) {
  for (const int mode : {0, 1}) {
    std::mt19937 rng(20261220U + static_cast<unsigned>(mode));
    int failingPoints = 0;
    for (int i = 0; i < 300; ++i) {
      const Case c = realisticCase(rng, mode);
      const int outside = checkPoint(c);
      if (outside > 0) {
        ++failingPoints;
        ADD_FAILURE() << "mode " << mode << " case " << i << ": " << outside
                      << " region corners outside the bounds";
      }
    }
    EXPECT_EQ(failingPoints, 0) << "mode " << mode;
  }
}

TEST(EvaluatePoint, ThinRegionAroundTheOriginSurroundsIt) {
  // A well-matched device with a zero load radius: the corners hold the origin, and sorting them
  // by angle lists two of equal angle one unit in the last place apart in a backward order.
  Case c;
  c.settings = {0, 1, 0.01F, 0.0F, 0.01F, 0.1F, 1.0F, 1e-4F};
  c.readings = {.shortReading = readingToComplex(-8.4355e-2F, 1.7956e+2F),
                .openReading = readingToComplex(-8.9786e-2F, 6.6272e-1F),
                .loadReading = readingToComplex(-3.5216e+1F, -8.188e-1F),
                .deviceReading = readingToComplex(-3.5217e+1F, -8.188e-1F)};
  const auto halfWidth = [](double exponent) { return rnd(std::pow(10.0, exponent) * 1e-4F); };
  c.halfWidths = {.shortDb = halfWidth(-2),
                  .openDb = halfWidth(-2),
                  .loadDb = halfWidth(1),
                  .deviceDb = halfWidth(1),
                  .shortDeg = halfWidth(2),
                  .openDeg = halfWidth(-1),
                  .loadDeg = halfWidth(-1),
                  .deviceDeg = halfWidth(-1)};
  const PointEvaluation p = evaluatePoint(c.readings, c.halfWidths, c.settings, c.options);
  EXPECT_EQ(p.region.corners.count, 24);
  EXPECT_EQ(p.polar.lowerMagnitude, 0.0F);
  EXPECT_EQ(p.polar.lowerPhase, 0.0F);
  EXPECT_EQ(p.polar.upperPhase, rnd(2.0 * double(kPi)));
}

TEST(EvaluatePoint, ImpedanceModeScalesTheReflectionRegion) {
  std::mt19937 rng(7);
  const Case reflection = realisticCase(rng, 0);
  Case impedance = reflection;
  impedance.settings.resultMode = 1;
  const PointEvaluation g = evaluatePoint(reflection.readings, reflection.halfWidths,
                                          reflection.settings, reflection.options);
  const PointEvaluation z = evaluatePoint(impedance.readings, impedance.halfWidths,
                                          impedance.settings, impedance.options);
  const Cd gamma = toCd(g.resultValue);
  EXPECT_LT(std::abs(toCd(z.resultValue) - 50.0 * (1.0 + gamma) / (1.0 - gamma)), 1e-4);
  const Cd factor = 100.0 / ((1.0 - gamma) * (1.0 - gamma));
  EXPECT_NEAR(z.region.discRadius, g.region.discRadius * std::abs(factor),
              1e-5 * z.region.discRadius);
}

TEST(EvaluatePoint, IdealReflectionOfZeroGivesFiftyOhms) {
  Case c;
  c.settings.resultMode = 1;
  c.readings = {.shortReading = {-1, 0},
                .openReading = {1, 0},
                .loadReading = {0, 0},
                .deviceReading = {0, 0}};
  const PointEvaluation p = evaluatePoint(c.readings, c.halfWidths, c.settings, c.options);
  EXPECT_EQ(p.resultValue, (Complex{50.0F, 0.0F}));
  EXPECT_EQ(p.impedanceFactor, (Complex{100.0F, 0.0F}));
  c.readings.deviceReading = {1, 0};  // Gamma = 1: no finite impedance
  const PointEvaluation infinite = evaluatePoint(c.readings, c.halfWidths, c.settings, c.options);
  EXPECT_TRUE(std::isnan(infinite.resultValue.re) && std::isnan(infinite.resultValue.im));
}

}  // namespace
}  // namespace solbound
