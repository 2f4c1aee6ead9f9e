#pragma once
// Second-order Taylor models of complex quantities, rounded outward.
//
// A form stands for every value c + sum a_k x_k + sum q_kl x_k x_l + r over the input box: one
// symbol x_k per uncertain quantity, each of modulus at most 1 (twelve real symbols in [-1, 1]
// and the load standard's complex symbol in the unit disc, kLoadSymbol), and r any complex
// value of modulus at most `rest`. The centre, the linear and the quadratic coefficients are
// kept as computed; `rest` bounds everything else: the terms of third and higher order that a
// product, a reciprocal or an exponential leaves out, and every rounding error of the double
// precision arithmetic. So an operation on forms that enclose two quantities gives a form that
// encloses the result, whatever the symbols' values within the box.
//
// Rounding. Every operation forms its coefficients in double precision, rounded to nearest
// (u = 2^-53), by chains of at most eight products and sums per part; the error of such a
// chain is at most 8u/(1 - 8u) < 9u times the sum of the moduli of its terms. Each pair of an
// operand coefficient with the other's enters one chain at most, so the whole error is at most
// 9u times the product of the operands' sums of |Re| + |Im| (for a sum, u times their sum). The
// bounds themselves (moduli, sums of moduli, rest) are sums and products of non-negative terms,
// fewer than 2^12 roundings deep, each relatively at most u off: multiplied by 1 + 2^-40 they
// are upper bounds. Each rest finally gets 2^-1000 for the absolute error of any result in the
// subnormal range. A form whose numbers are not all finite encloses nothing.

#include <optional>

namespace solbound {

/// A complex value in double precision; real and imaginary parts formed separately.
struct ComplexD {
  double re = 0.0;
  double im = 0.0;
};

/// Input symbols: 0-3 the dB values of the device, short, load and open readings, 4-7 their
/// phases, 8-9 the short's and open's phases, 10-11 their magnitudes (the sensitivity set's
/// order), 12 the load standard's reflection (complex).
inline constexpr int kSymbolCount = 13;
inline constexpr int kRealSymbolCount = 12;
inline constexpr int kLoadSymbol = 12;
inline constexpr int kSymbolPairCount = kSymbolCount * (kSymbolCount + 1) / 2;

/// Position of the coefficient of x_k x_l (k <= l) among the quadratic coefficients.
constexpr int symbolPair(int k, int l) {
  return k * kSymbolCount - k * (k - 1) / 2 + (l - k);
}

struct TaylorForm {
  ComplexD centre;
  ComplexD linear[kSymbolCount]{};
  ComplexD quadratic[kSymbolPairCount]{};  // x_k x_l at symbolPair(k, l)
  double rest = 0.0;
};

/// An upper bound of a non-negative quantity formed in a few hundred roundings to nearest.
double upward(double x);

/// |z| (rounded to nearest; upward() of a sum of such is an upper bound).
double modulus(ComplexD z);

/// The constant c, known within `error`.
TaylorForm constantForm(ComplexD c, double error = 0.0);

TaylorForm add(const TaylorForm& f, const TaylorForm& g);
TaylorForm subtract(const TaylorForm& f, const TaylorForm& g);
TaylorForm negate(const TaylorForm& f);

/// s f for a factor s known within `sError`.
TaylorForm scale(const TaylorForm& f, ComplexD s, double sError = 0.0);

/// f g: the terms of third and fourth order of the product of the polynomials, the products
/// with either rest and the rounding go into the rest.
TaylorForm multiply(const TaylorForm& f, const TaylorForm& g);

/// Why a reciprocal has no form.
enum class ReciprocalFailure {
  kNone,
  kRangeHoldsZero,  // the divisor's range may reach 0: |f - c| can be |c| or more
  kNotFinite,       // overflow or not a number on the way
};

struct ReciprocalResult {
  std::optional<TaylorForm> form;
  ReciprocalFailure failure = ReciprocalFailure::kNone;
  int widestSymbol = -1;  // the real symbol of the divisor's largest linear coefficient
};

/// 1/f = (1/c) (1 - h + h^2 - h^3 / (1 + h)) with h = (f - c)/c, valid while every value of h
/// lies within |h| <= H < 1; the last term is within H^3 / (1 - H).
ReciprocalResult reciprocal(const TaylorForm& f);

/// Sums of the coefficients' moduli and the range of a form's values.
struct FormMagnitudes {
  double centre = 0.0;     // |c|
  double linear = 0.0;     // sum |a_k|
  double quadratic = 0.0;  // sum |q_kl|
  double range = 0.0;      // upper bound of |value - 0| over the box, rest included
  double sum1 = 0.0;       // sum of |Re| + |Im| of every coefficient (for the rounding)
};
FormMagnitudes magnitudes(const TaylorForm& f);

/// Whether every number of the form is finite.
bool isFinite(const TaylorForm& f);

}  // namespace solbound
