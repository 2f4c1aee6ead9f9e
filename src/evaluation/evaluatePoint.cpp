#include "evaluation/evaluatePoint.hpp"

#include "common/complexQuotient.hpp"
#include "common/complexSquare.hpp"
#include "common/modulus.hpp"
#include "region/addSegment.hpp"
#include "region/buildSegmentRegion.hpp"
#include "region/copyAndClear.hpp"
#include "region/sortVerticesByAngle.hpp"
#include "region/widenByDisc.hpp"
#include "summary/computePolarBounds.hpp"
#include "summary/computeRectangularBounds.hpp"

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

}  // namespace

void evaluatePoint(const RunSettings& settings, const PointReadings& readings,
                   const PointHalfWidths& halfWidths, PointEvaluation& p) {
  correctReflection(readings.shortReading, readings.loadReading, readings.openReading,
                    readings.deviceReading, p.sensitivities, p.errorTerms, p.correctedGamma);
  if (settings.resultMode == 0) {
    p.resultSensitivities = p.sensitivities;
  } else {
    convertToImpedance(p);
  }
  const SensitivitySet& c = p.resultSensitivities;

  // The region steps hand the polygon on through the two buffers.
  buildSegmentRegion(c, halfWidths, settings.shortPhaseHalfWidthDeg, settings.openPhaseHalfWidthDeg,
                     p.workPolygon, p.vertexCount);
  copyAndClear(p.vertexCount, p.workPolygon, p.inputPolygon);
  addSegment(p.vertexCount, p.inputPolygon, settings.shortMagnitudeDeviation,
             c.perShortStandardMagnitude, p.workPolygon);
  copyAndClear(p.vertexCount, p.workPolygon, p.inputPolygon);
  addSegment(p.vertexCount, p.inputPolygon, settings.openMagnitudeDeviation,
             c.perOpenStandardMagnitude, p.workPolygon);
  copyAndClear(p.vertexCount, p.workPolygon, p.inputPolygon);
  sortVerticesByAngle(p.vertexCount, p.inputPolygon, p.workPolygon);
  copyAndClear(p.vertexCount, p.workPolygon, p.inputPolygon);
  p.countBeforeWidening = p.vertexCount;

  p.resultValue = settings.resultMode == 0 ? p.correctedGamma : p.deviceImpedance;
  widenByDisc(p.vertexCount, p.resultValue, p.inputPolygon, settings.loadReflectionRadius,
              c.perLoadStandardReflection, p.workPolygon, p.arcs, p.edges);

  computeRectangularBounds(p.countBeforeWidening, p.inputPolygon, settings.loadReflectionRadius,
                           c.perLoadStandardReflection, p.rectangular);
  p.discRadius = rnd(double(modulus(c.perLoadStandardReflection)) * settings.loadReflectionRadius);
  computePolarBounds(p.resultValue, p.workPolygon, p.arcs, p.edges, p.countBeforeWidening,
                     p.inputPolygon, p.discRadius, p.polar);
}

}  // namespace solbound
