#pragma once
// The statistical view of a point's contributions beside the region that bounds them: the
// first-order (linearised) standard uncertainty of the result value.

#include "common/complex.hpp"
#include "common/sensitivitySet.hpp"

namespace solbound {

/// The bounds of the standards that the contributions pair with their coefficients.
struct StandardContributionBounds {
  float shortPhaseHalfWidthDeg = 0.0F;
  float openPhaseHalfWidthDeg = 0.0F;
  float shortMagnitudeDeviation = 0.0F;
  float openMagnitudeDeviation = 0.0F;
  float loadReflectionRadius = 0.0F;
  // The side of the two one-sided segments (see magnitudeSideCoefficient).
  bool legacyMagnitudeSide = false;
};

/// Mean offset from the result value and covariance of the real and imaginary parts.
struct StandardUncertainty {
  Complex meanOffset;
  float varianceReal = 0.0F;
  float covariance = 0.0F;
  float varianceImaginary = 0.0F;
};

/// Takes the coefficients of the result value, the point's resolution half-widths and the
/// standards' bounds, each contribution distributed uniformly over what the region takes for
/// it: a two-sided segment [-s, s] (variance s s'/3), a one-sided segment [0, s] on the side in
/// force (mean s/2, variance s s'/12), the load standard's disc of radius R (variance R^2/4 in
/// every direction). The segment vectors are those of the region: coefficient times half-width,
/// phase half-widths in radians. Sums in double precision, each result rounded once.
StandardUncertainty computeStandardUncertainty(const SensitivitySet& coefficients,
                                               const PointHalfWidths& halfWidths,
                                               const StandardContributionBounds& bounds);

}  // namespace solbound
