#include "evaluation/exactModel.hpp"

#include <cmath>
#include <numbers>

#include "evaluation/evaluatePoint.hpp"

namespace solbound {
namespace {

ExactComplex widen(Complex z) {
  return {double(z.re), double(z.im)};
}

/// Determinant of the 3x3 matrix of rows (1, a_k, b_k).
ExactComplex determinant(const ExactComplex (&a)[3], const ExactComplex (&b)[3]) {
  return (a[1] * b[2] - a[2] * b[1]) - (a[0] * b[2] - a[2] * b[0]) + (a[0] * b[1] - a[1] * b[0]);
}

}  // namespace

ExactReadings exactReadings(const PointReadings& readings) {
  return {widen(readings.shortReading), widen(readings.loadReading), widen(readings.openReading),
          widen(readings.deviceReading)};
}

ExactComplex exactReading(double magnitudeDb, double phaseDeg) {
  return std::polar(std::pow(10.0, magnitudeDb / 20.0), phaseDeg * std::numbers::pi / 180.0);
}

ExactComplex exactCorrectedValue(const ExactReadings& readings,
                                 const StandardReflections& standards, int resultMode) {
  // Each standard k gives one linear equation in e00, e11 and D = e00 e11 - e10e01:
  //   e00 + (G_k m_k) e11 - G_k D = m_k,
  // solved here by Cramer's rule.
  const ExactComplex g[3] = {standards.shortStandard, standards.loadStandard,
                             standards.openStandard};
  const ExactComplex m[3] = {readings.shortReading, readings.loadReading, readings.openReading};
  const ExactComplex gm[3] = {g[0] * m[0], g[1] * m[1], g[2] * m[2]};
  const ExactComplex minusG[3] = {-g[0], -g[1], -g[2]};
  const ExactComplex det = determinant(gm, minusG);
  // Column 1 replaced by m: rows (m_k, G_k m_k, -G_k).
  const ExactComplex detE00 = m[0] * (gm[1] * minusG[2] - gm[2] * minusG[1]) -
                              gm[0] * (m[1] * minusG[2] - m[2] * minusG[1]) +
                              minusG[0] * (m[1] * gm[2] - m[2] * gm[1]);
  // Column 2 replaced by m: rows (1, m_k, -G_k).
  const ExactComplex detE11 = determinant(m, minusG);
  // Column 3 replaced by m: rows (1, G_k m_k, m_k).
  const ExactComplex detD = determinant(gm, m);
  const ExactComplex e00 = detE00 / det;
  const ExactComplex e11 = detE11 / det;
  const ExactComplex tracking = e00 * e11 - detD / det;

  // m - e00 = e10e01 G / (1 - e11 G), so G = (m - e00) / (e10e01 + e11 (m - e00)).
  const ExactComplex u = readings.deviceReading - e00;
  const ExactComplex gamma = u / (tracking + e11 * u);
  if (resultMode == 0) return gamma;
  return double(kReferenceImpedance) * (1.0 + gamma) / (1.0 - gamma);
}

}  // namespace solbound
