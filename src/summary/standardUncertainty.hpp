#pragma once
// The statistical view of a point's contributions beside the region that bounds them: the
// first-order (linearised) standard uncertainty of the result value.

#include "common/complex.hpp"
#include "region/contributions.hpp"

namespace solbound {

/// Mean offset from the result value and covariance of the real and imaginary parts.
struct StandardUncertainty {
  Complex meanOffset;
  float varianceReal = 0.0F;
  float covariance = 0.0F;
  float varianceImaginary = 0.0F;
};

/// Takes the contributions of the result value, each distributed uniformly over what the region
/// takes for it: a two-sided segment [-s, s] (variance s s'/3), a one-sided segment [0, s] (mean
/// s/2, variance s s'/12), the load standard's disc of radius R (variance R^2/4 in every
/// direction). Sums in double precision, each result rounded once.
StandardUncertainty computeStandardUncertainty(const Contributions& contributions);

}  // namespace solbound
