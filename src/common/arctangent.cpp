/*
 * Computes the arctangent in double precision, then rounds once to float.
 */
#include "common/arctangent.hpp"

#include <cmath>

#include "common/complex.hpp"

namespace solbound {

float arctangent(float y, float x) {
  return rnd(std::atan2(double(y), double(x)));
}

}  // namespace solbound
