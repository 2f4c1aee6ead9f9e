#include "region/pointRegion.hpp"

#include "region/addSegment.hpp"
#include "region/buildSegmentRegion.hpp"
#include "region/discRadius.hpp"
#include "region/sortVerticesByAngle.hpp"
#include "region/widenByDisc.hpp"

#include <cmath>

namespace solbound {

double regionSize(int cornerCount, const RegionPolygon& corners, float discRadius) {
  double perimeter = 0.0;
  for (int m = 1; m <= cornerCount; ++m) {
    const Complex a = corners[m];
    const Complex b = corners[m == cornerCount ? 1 : m + 1];
    perimeter += std::hypot(double(b.re) - a.re, double(b.im) - a.im);
  }
  return perimeter / 4.0 + discRadius;
}

PointRegion buildPointRegion(const SensitivitySet& coefficients, const PointHalfWidths& halfWidths,
                             const RunSettings& settings, Complex resultValue) {
  const SensitivitySet& c = coefficients;
  const Polygon segments = buildSegmentRegion(c, halfWidths, settings.shortPhaseHalfWidthDeg,
                                              settings.openPhaseHalfWidthDeg);
  const bool legacySide = settings.legacyMagnitudeSide;
  const Polygon withShort =
      addSegment(segments, magnitudeSideCoefficient(c.perShortStandardMagnitude, legacySide),
                 settings.shortMagnitudeDeviation);
  const Polygon withOpen =
      addSegment(withShort, magnitudeSideCoefficient(c.perOpenStandardMagnitude, legacySide),
                 settings.openMagnitudeDeviation);
  PointRegion region =
      widenByDisc(sortVerticesByAngle(withOpen), resultValue,
                  discRadius(c.perLoadStandardReflection, settings.loadReflectionRadius));
  region.stepCounts = {segments.count, withShort.count, withOpen.count};
  return region;
}

}  // namespace solbound
