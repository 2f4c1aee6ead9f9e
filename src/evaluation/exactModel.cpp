#include "evaluation/exactModel.hpp"

#include <cmath>
#include <numbers>

#include "evaluation/evaluatePoint.hpp"

namespace solbound {
namespace {

/// a / b as a conj(b) / |b|^2: plain arithmetic, no library call (a zero b gives non-finite
/// parts).
ExactComplex quotient(ExactComplex a, ExactComplex b) {
  const double scale = 1.0 / (b.real() * b.real() + b.imag() * b.imag());
  return {(a.real() * b.real() + a.imag() * b.imag()) * scale,
          (a.imag() * b.real() - a.real() * b.imag()) * scale};
}

}  // namespace

ExactReadings exactReadings(const PointReadings& readings) {
  return {.shortReading = widen(readings.shortReading),
          .openReading = widen(readings.openReading),
          .loadReading = widen(readings.loadReading),
          .deviceReading = widen(readings.deviceReading)};
}

ExactComplex exactReading(double magnitudeDb, double phaseDeg) {
  return std::polar(std::pow(10.0, magnitudeDb / 20.0), phaseDeg * std::numbers::pi / 180.0);
}

ExactComplex exactCorrectedValue(const ExactReadings& readings,
                                 const StandardReflections& standards, int resultMode) {
  const ExactComplex ms = readings.shortReading;
  const ExactComplex ml = readings.loadReading;
  const ExactComplex mo = readings.openReading;
  const ExactComplex m = readings.deviceReading;
  // Two equal readings of different standards leave the error terms undetermined.
  if (ms == ml || ms == mo || ml == mo) return {std::nan(""), std::nan("")};
  // The error model maps reflections to readings by a bilinear (Moebius) map, and such a map
  // keeps cross-ratios: with CR(z1, z2; z3, z4) = (z1 - z3)(z2 - z4) / ((z1 - z4)(z2 - z3)),
  // CR(G, Gs; Gl, Go) = CR(m, ms; ml, mo) = n / d. Solved for G:
  //   G = (Gl a d - Go b n) / (a d - b n),  a = Gs - Go, b = Gs - Gl.
  // This is the full model solved exactly; it equals solving e00, e11 and e10e01 from the three
  // standards and inverting m = e00 + e10e01 G / (1 - e11 G).
  const ExactComplex n = (m - ml) * (ms - mo);
  const ExactComplex d = (m - mo) * (ms - ml);
  const ExactComplex a = standards.shortStandard - standards.openStandard;
  const ExactComplex b = standards.shortStandard - standards.loadStandard;
  const ExactComplex ad = a * d;
  const ExactComplex bn = b * n;
  const ExactComplex gamma =
      quotient(standards.loadStandard * ad - standards.openStandard * bn, ad - bn);
  if (resultMode == 0) return gamma;
  return double(kReferenceImpedance) * quotient(1.0 + gamma, 1.0 - gamma);
}

}  // namespace solbound
