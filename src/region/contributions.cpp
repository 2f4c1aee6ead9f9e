/*
 * Pairs one point's sensitivities with their bounds: reading half-widths come from the point, the
 * standards' bounds from the run settings.
 */
#include "region/contributions.hpp"

namespace solbound {

Contributions pairContributions(const SensitivitySet& coefficients,
                                const PointHalfWidths& halfWidths, const RunSettings& settings,
                                MagnitudeSide side) {
  const SensitivitySet& c = coefficients;
  const PointHalfWidths& h = halfWidths;
  Contributions p;
  // Order matters: buildSegmentRegion starts its parallelogram from the first two entries, the
  // device and short dB segments.
  p.twoSided = {
      scaledSegment(c.perDeviceDb, h.deviceDb),
      scaledSegment(c.perShortDb, h.shortDb),
      scaledSegment(c.perLoadDb, h.loadDb),
      scaledSegment(c.perOpenDb, h.openDb),
      phaseSegment(c.perDevicePhase, h.deviceDeg),
      phaseSegment(c.perShortPhase, h.shortDeg),
      phaseSegment(c.perLoadPhase, h.loadDeg),
      phaseSegment(c.perOpenPhase, h.openDeg),
      phaseSegment(c.perShortStandardPhase, settings.shortPhaseHalfWidthDeg),
      phaseSegment(c.perOpenStandardPhase, settings.openPhaseHalfWidthDeg),
  };
  // With coefficient (2, -1) and deviation 0.1 the segment ends near (0.2, -0.1), or at (-0.2,
  // 0.1) when the side negates it.
  p.shortMagnitude = scaledSegment(magnitudeSideCoefficient(c.perShortStandardMagnitude, side),
                                   settings.shortMagnitudeDeviation);
  p.openMagnitude = scaledSegment(magnitudeSideCoefficient(c.perOpenStandardMagnitude, side),
                                  settings.openMagnitudeDeviation);
  // Only the coefficient's modulus counts here, since a disc has no direction.
  p.discRadius = discRadius(c.perLoadStandardReflection, settings.loadReflectionRadius);
  return p;
}

}  // namespace solbound
