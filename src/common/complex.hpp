#pragma once
// Complex values of the evaluation, their arithmetic and the rounding rule every formula follows.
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

/// Square of z: x*x - y*y and (2x)*y, each formed in double precision and rounded once.
constexpr Complex complexSquare(Complex z) {
  const double x = z.re;
  const double y = z.im;
  return {rnd(x * x - y * y), rnd((2.0 * x) * y)};
}

/// Quotient num / den by Smith's method: when |Re den| > |Im den| both operands are first
/// multiplied by j, so that afterwards |Re den| <= |Im den|; then r = c/d and s = d + c*r in
/// double precision, p = a/s and q = b/s rounded to float, and the result is
/// (p*r + q) + j(q*r - p), each part rounded once. A divisor 0 + 0j gives NaN in both parts.
Complex complexQuotient(Complex num, Complex den);

/// Modulus |a + jb| without overflow of the squares: with p = |a| and q = |b|, the larger one
/// times sqrt(1 + t*rnd(t)), t being the smaller over the larger in double precision; the result
/// is rounded to float. |0 + 0j| is 0.
float modulus(Complex z);

}  // namespace solbound
