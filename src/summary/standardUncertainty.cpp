#include "summary/standardUncertainty.hpp"

#include <cmath>

#include "common/limits.hpp"

namespace solbound {
namespace {

/// Second moments of the real and imaginary parts, accumulated in double precision.
struct Moments {
  double xx = 0.0;
  double xy = 0.0;
  double yy = 0.0;

  /// Adds weight * s s' for the segment vector s = c * extent.
  void addSegment(Complex c, double extent, double weight) {
    const double x = c.re * extent;
    const double y = c.im * extent;
    xx += weight * x * x;
    xy += weight * x * y;
    yy += weight * y * y;
  }
};

constexpr double kTwoSided = 1.0 / 3.0;   // variance of the uniform distribution on [-1, 1]
constexpr double kOneSided = 1.0 / 12.0;  // variance of the uniform distribution on [0, 1]

}  // namespace

StandardUncertainty computeStandardUncertainty(const SensitivitySet& c, const PointHalfWidths& h,
                                               const StandardContributionBounds& b) {
  const double radian = double(kPi) / 180.0;
  Moments m;
  m.addSegment(c.perDeviceDb, h.deviceDb, kTwoSided);
  m.addSegment(c.perShortDb, h.shortDb, kTwoSided);
  m.addSegment(c.perLoadDb, h.loadDb, kTwoSided);
  m.addSegment(c.perOpenDb, h.openDb, kTwoSided);
  m.addSegment(c.perDevicePhase, h.deviceDeg * radian, kTwoSided);
  m.addSegment(c.perShortPhase, h.shortDeg * radian, kTwoSided);
  m.addSegment(c.perLoadPhase, h.loadDeg * radian, kTwoSided);
  m.addSegment(c.perOpenPhase, h.openDeg * radian, kTwoSided);
  m.addSegment(c.perShortStandardPhase, b.shortPhaseHalfWidthDeg * radian, kTwoSided);
  m.addSegment(c.perOpenStandardPhase, b.openPhaseHalfWidthDeg * radian, kTwoSided);
  const Complex s = magnitudeSideCoefficient(c.perShortStandardMagnitude, b.legacyMagnitudeSide);
  const Complex o = magnitudeSideCoefficient(c.perOpenStandardMagnitude, b.legacyMagnitudeSide);
  m.addSegment(s, b.shortMagnitudeDeviation, kOneSided);
  m.addSegment(o, b.openMagnitudeDeviation, kOneSided);
  const double discRadius =
      std::hypot(double(c.perLoadStandardReflection.re), double(c.perLoadStandardReflection.im)) *
      b.loadReflectionRadius;
  const double discVariance = discRadius * discRadius / 4.0;

  StandardUncertainty u;
  u.meanOffset = {
      rnd((double(s.re) * b.shortMagnitudeDeviation + double(o.re) * b.openMagnitudeDeviation) /
          2.0),
      rnd((double(s.im) * b.shortMagnitudeDeviation + double(o.im) * b.openMagnitudeDeviation) /
          2.0)};
  u.varianceReal = rnd(m.xx + discVariance);
  u.covariance = rnd(m.xy);
  u.varianceImaginary = rnd(m.yy + discVariance);
  return u;
}

}  // namespace solbound
