/*
 * Divides by the larger part, so large inputs are never squared themselves.
 */
#include "common/modulus.hpp"

#include <cmath>

namespace solbound {

float modulus(Complex z) {
  const float p = std::fabs(z.re);
  const float q = std::fabs(z.im);
  if (p > q) {
    const double t = double(q) / p;
    return rnd(p * std::sqrt(1.0 + t * rnd(t)));
  }
  // Without this, 0/0 would turn the modulus of zero into NaN.
  if (q == 0.0F) return p;
  const double t = double(p) / q;
  return rnd(q * std::sqrt(1.0 + t * rnd(t)));
}

}  // namespace solbound
