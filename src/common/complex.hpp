#pragma once
// Complex values of the evaluation and the rounding rule every formula follows.
//
// Storage is single precision; each named quantity is formed in double precision from its float
// operands and rounded once to float with rnd(). Note that in C++ `float * float` is computed in
// float: always promote one operand explicitly (double(a) * b) before combining floats.

#include <cmath>

namespace solbound {

/// A complex value: real part, then imaginary part, each a 32-bit IEEE float.
struct Complex {
  float re = 0.0F;
  float im = 0.0F;
  friend constexpr bool operator==(const Complex&, const Complex&) = default;
};

/// Rounds a double-precision intermediate to single precision (round to nearest, ties to even).
constexpr float rnd(double x) {
  return static_cast<float>(x);
}

/// Sum of two complex values, each part rounded once.
constexpr Complex add(Complex a, Complex b) {
  return {rnd(double(a.re) + b.re), rnd(double(a.im) + b.im)};
}

/// Difference of two complex values, each part rounded once.
constexpr Complex subtract(Complex a, Complex b) {
  return {rnd(double(a.re) - b.re), rnd(double(a.im) - b.im)};
}

/// Product (ac - bd) + j(ad + bc), each part formed in double precision and rounded once.
constexpr Complex multiply(Complex a, Complex b) {
  return {rnd(double(a.re) * b.re - double(a.im) * b.im),
          rnd(double(a.re) * b.im + double(a.im) * b.re)};
}

/// Both parts negated (exact, signed zeros included).
constexpr Complex negate(Complex a) {
  return {-a.re, -a.im};
}

/// Whether both parts are finite.
inline bool isFinite(Complex z) {
  return std::isfinite(z.re) && std::isfinite(z.im);
}

/// Cross product Re a Im b - Im a Re b in double precision. Each product of two floats is exact
/// in double, so the sign of the result is the exact sign (zero exactly when a and b are
/// parallel, as long as nothing overflows).
constexpr double cross(Complex a, Complex b) {
  return double(a.re) * b.im - double(a.im) * b.re;
}

}  // namespace solbound
