#pragma once
#include <cmath>

#include "common/complex.hpp"

namespace solbound {

/// The display-resolution half-width of a value written with the decimal exponent `exponent`:
/// 10^exponent * resolutionFactor, the power and the product in double precision, rounded once.
inline float resolutionHalfWidth(float exponent, float resolutionFactor) {
  return rnd(std::pow(10.0, double(exponent)) * resolutionFactor);
}

}  // namespace solbound
