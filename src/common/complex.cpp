#include "common/complex.hpp"

#include <cmath>

namespace solbound {

Complex complexQuotient(Complex num, Complex den) {
  float a = num.re;
  float b = num.im;
  float c = den.re;
  float d = den.im;
  if (std::fabs(c) > std::fabs(d)) {
    // Multiply numerator and denominator by j: (a + jb) j = -b + ja.
    const float swappedA = -b;
    b = a;
    a = swappedA;
    const float swappedC = -d;
    d = c;
    c = swappedC;
  }
  const double r = double(c) / d;  // 0/0 = NaN for a zero divisor
  const double s = d + c * r;
  const float p = rnd(a / s);
  const float q = rnd(b / s);
  return {rnd(p * r + q), rnd(q * r - p)};
}

float modulus(Complex z) {
  const float p = std::fabs(z.re);
  const float q = std::fabs(z.im);
  if (p > q) {
    const double t = double(q) / p;
    return rnd(p * std::sqrt(1.0 + t * rnd(t)));
  }
  if (q == 0.0F) return p;
  const double t = double(p) / q;
  return rnd(q * std::sqrt(1.0 + t * rnd(t)));
}

}  // namespace solbound
