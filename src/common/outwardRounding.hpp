#pragma once
// Rounding of a bound to single precision on its safe side.

#include <cmath>
#include <limits>

#include "common/complex.hpp"

namespace solbound {

/// The largest float not above x: rounded to nearest, then one step down where that rounded up.
inline float roundDown(double x) {
  const float f = rnd(x);
  return double(f) > x ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
}

/// The smallest float not below x: rounded to nearest, then one step up where that rounded down.
inline float roundUp(double x) {
  const float f = rnd(x);
  return double(f) < x ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}

}  // namespace solbound
