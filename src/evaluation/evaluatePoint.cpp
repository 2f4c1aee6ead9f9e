#include "evaluation/evaluatePoint.hpp"

#include "calibration/correctReflection.hpp"
#include "common/complex.hpp"
#include "enclosure/enclosureRegion.hpp"
#include "evaluation/firstOrderCheck.hpp"
#include "summary/computePolarBounds.hpp"
#include "summary/computeRectangularBounds.hpp"
#include "summary/exactPolarBounds.hpp"
#include "summary/mendPolarBounds.hpp"

namespace solbound {
namespace {

/// Gamma to Z0 (1 + Gamma) / (1 - Gamma), and every sensitivity times the derivative
/// 2 Z0 / (1 - Gamma)^2 of the impedance with respect to Gamma.
void convertToImpedance(PointEvaluation& p) {
  const Complex gamma = p.correctedGamma;
  const Complex oneMinusGamma{rnd(1.0 - gamma.re), -gamma.im};
  const Complex w = complexSquare(oneMinusGamma);
  p.impedanceFactor = complexQuotient({2.0F * kReferenceImpedance, 0.0F}, w);
  p.deviceImpedance = complexQuotient(
      {rnd((1.0 + gamma.re) * kReferenceImpedance), rnd(double(gamma.im) * kReferenceImpedance)},
      oneMinusGamma);
  const auto from = p.sensitivities.members();
  const auto to = p.resultSensitivities.members();
  for (std::size_t k = 0; k < from.size(); ++k) *to[k] = multiply(*from[k], p.impedanceFactor);
}

/// The point corrected, in the result's unit, with its contributions: all the evaluation has
/// before a region is built from them.
PointEvaluation correctedPoint(const PointReadings& readings, const PointHalfWidths& halfWidths,
                               const RunSettings& settings, const EvaluationOptions& options) {
  PointEvaluation p;
  const Correction correction = correctReflection(readings.shortReading, readings.loadReading,
                                                  readings.openReading, readings.deviceReading);
  p.errorTerms = correction.terms;
  p.correctedGamma = correction.correctedGamma;
  p.sensitivities = correction.sensitivities;
  if (settings.resultMode == 0) {
    p.resultSensitivities = p.sensitivities;
  } else {
    convertToImpedance(p);
  }
  p.resultValue = settings.resultMode == 0 ? p.correctedGamma : p.deviceImpedance;
  p.contributions =
      pairContributions(p.resultSensitivities, halfWidths, settings, options.magnitudeSide());
  return p;
}

}  // namespace

PointEvaluation evaluatePoint(const PointReadings& readings, const PointHalfWidths& halfWidths,
                              const RunSettings& settings, const EvaluationOptions& options) {
  PointEvaluation p = correctedPoint(readings, halfWidths, settings, options);
  p.region = buildPointRegion(p.contributions, p.resultValue);
  p.rectangular = computeRectangularBounds(
      p.region.corners, p.region.discRadius,
      options.exactBounds ? BoundRounding::kOutward : BoundRounding::kNearest);
  const PolarBounds sampled = computePolarBounds(p.region);
  // The samples can miss part of the region; the exact extent of the corners widened by the
  // disc mends the bounds where they fall short, or replaces them all when asked to.
  p.polar = options.exactBounds ? exactPolarBounds(sampled, p.region)
                                : mendPolarBounds(sampled, p.region);
  p.firstOrderExcess = rnd(firstOrderExcess(readings, halfWidths, settings, options.magnitudeSide(),
                                            p.resultSensitivities, p.contributions, p.region));
  return p;
}

RigorousPointEvaluation evaluateRigorousPoint(const PointReadings& readings,
                                              const PointReadingValues& values,
                                              const PointHalfWidths& halfWidths,
                                              const RunSettings& settings,
                                              const EvaluationOptions& options) {
  RigorousPointEvaluation r;
  // The enclosure's region and bounds take the place of the first-order ones, which are not
  // worked out.
  r.point = correctedPoint(readings, halfWidths, settings, options);
  const PointEnclosure enclosure =
      enclosePoint({values, halfWidths, settings, options.magnitudeSide()});
  const RigorousBounds b = rigorousBounds(enclosure, r.point.resultValue);
  r.point.region = b.region;
  r.point.rectangular = b.rectangular;
  r.point.polar = b.polar;
  r.point.enclosureFailure = b.failure;
  // The first-order region's excess (left at 0) says nothing of the enclosure's bounds, which
  // hold.
  r.pieceCount = b.pieceCount;
  for (int i = 0; i < b.pieceCount; ++i) r.shapes[i] = b.shapes[i];
  return r;
}

}  // namespace solbound
