#include "enclosure/taylorForm.hpp"

#include <cmath>

namespace solbound {
namespace {

constexpr double kUnitRoundoff = 0x1p-53;
constexpr double kSumError = kUnitRoundoff;          // one rounding per part
constexpr double kScaleError = 3.0 * kUnitRoundoff;  // two products and a sum per part
constexpr double kProductError = 9.0 * kUnitRoundoff;
constexpr double kUpwardFactor = 1.0 + 0x1p-40;
constexpr double kSubnormalError = 0x1p-1000;

ComplexD plus(ComplexD a, ComplexD b) {
  return {a.re + b.re, a.im + b.im};
}

ComplexD minus(ComplexD a, ComplexD b) {
  return {a.re - b.re, a.im - b.im};
}

ComplexD times(ComplexD a, ComplexD b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// a b + c d, each part one chain of four products.
ComplexD twoProducts(ComplexD a, ComplexD b, ComplexD c, ComplexD d) {
  return {((a.re * b.re - a.im * b.im) + c.re * d.re) - c.im * d.im,
          ((a.re * b.im + a.im * b.re) + c.re * d.im) + c.im * d.re};
}

double sum1(ComplexD z) {
  return std::fabs(z.re) + std::fabs(z.im);
}

bool finite(ComplexD z) {
  return std::isfinite(z.re) && std::isfinite(z.im);
}

// The coefficients of f and g combined one by one (centre, linear, quadratic).
template <typename Op>
TaylorForm combine(const TaylorForm& f, const TaylorForm& g, Op op) {
  TaylorForm r;
  r.centre = op(f.centre, g.centre);
  for (int k = 0; k < kSymbolCount; ++k) r.linear[k] = op(f.linear[k], g.linear[k]);
  for (int p = 0; p < kSymbolPairCount; ++p) r.quadratic[p] = op(f.quadratic[p], g.quadratic[p]);
  return r;
}

// The second-order part of the product of two polynomials (centre, linear, quadratic).
TaylorForm productPolynomial(const TaylorForm& f, const TaylorForm& g) {
  TaylorForm r;
  const ComplexD c = f.centre;
  const ComplexD d = g.centre;
  r.centre = times(c, d);
  for (int k = 0; k < kSymbolCount; ++k) {
    r.linear[k] = twoProducts(c, g.linear[k], d, f.linear[k]);
  }
  for (int k = 0; k < kSymbolCount; ++k) {
    const ComplexD fk = f.linear[k];
    const ComplexD gk = g.linear[k];
    const int kk = symbolPair(k, k);
    const ComplexD diagonal = twoProducts(c, g.quadratic[kk], d, f.quadratic[kk]);
    r.quadratic[kk] = plus(diagonal, times(fk, gk));
    for (int l = k + 1; l < kSymbolCount; ++l) {
      const int kl = symbolPair(k, l);
      const ComplexD fromCentres = twoProducts(c, g.quadratic[kl], d, f.quadratic[kl]);
      r.quadratic[kl] = plus(fromCentres, twoProducts(fk, g.linear[l], f.linear[l], gk));
    }
  }
  return r;
}

/// The sum of |Re| + |Im| of every coefficient, an upper bound (what a sum's rounding needs).
double partsSum(const TaylorForm& f) {
  double total = sum1(f.centre);
  for (const ComplexD& a : f.linear) total += sum1(a);
  for (const ComplexD& q : f.quadratic) total += sum1(q);
  return upward(total);
}

}  // namespace

double upward(double x) {
  return x * kUpwardFactor + kSubnormalError;
}

double modulus(ComplexD z) {
  return std::sqrt(z.re * z.re + z.im * z.im);
}

FormMagnitudes magnitudes(const TaylorForm& f) {
  FormMagnitudes m;
  m.centre = modulus(f.centre);
  m.sum1 = sum1(f.centre);
  for (const ComplexD& a : f.linear) {
    m.linear += modulus(a);
    m.sum1 += sum1(a);
  }
  for (const ComplexD& q : f.quadratic) {
    m.quadratic += modulus(q);
    m.sum1 += sum1(q);
  }
  m.centre = upward(m.centre);
  m.linear = upward(m.linear);
  m.quadratic = upward(m.quadratic);
  m.sum1 = upward(m.sum1);
  m.range = upward(m.centre + m.linear + m.quadratic + f.rest);
  return m;
}

bool isFinite(const TaylorForm& f) {
  bool all = finite(f.centre) && std::isfinite(f.rest);
  for (const ComplexD& a : f.linear) all = all && finite(a);
  for (const ComplexD& q : f.quadratic) all = all && finite(q);
  return all;
}

TaylorForm constantForm(ComplexD c, double error) {
  TaylorForm f;
  f.centre = c;
  f.rest = error;
  return f;
}

TaylorForm add(const TaylorForm& f, const TaylorForm& g) {
  TaylorForm r = combine(f, g, plus);
  r.rest = upward(f.rest + g.rest + kSumError * (partsSum(f) + partsSum(g)));
  return r;
}

TaylorForm subtract(const TaylorForm& f, const TaylorForm& g) {
  TaylorForm r = combine(f, g, minus);
  r.rest = upward(f.rest + g.rest + kSumError * (partsSum(f) + partsSum(g)));
  return r;
}

TaylorForm negate(const TaylorForm& f) {
  TaylorForm r = f;
  const auto flip = [](ComplexD& z) { z = {-z.re, -z.im}; };
  flip(r.centre);
  for (ComplexD& a : r.linear) flip(a);
  for (ComplexD& q : r.quadratic) flip(q);
  return r;
}

TaylorForm scale(const TaylorForm& f, ComplexD s, double sError) {
  TaylorForm r;
  r.centre = times(s, f.centre);
  for (int k = 0; k < kSymbolCount; ++k) r.linear[k] = times(s, f.linear[k]);
  for (int p = 0; p < kSymbolPairCount; ++p) r.quadratic[p] = times(s, f.quadratic[p]);
  // (s + e)(P + r) - s P = s r + e (P + r): |s| rest + sError |P + r|.
  const FormMagnitudes m = magnitudes(f);
  r.rest = upward(modulus(s) * f.rest + sError * m.range + kScaleError * sum1(s) * m.sum1);
  return r;
}

TaylorForm multiply(const TaylorForm& f, const TaylorForm& g) {
  TaylorForm r = productPolynomial(f, g);
  const FormMagnitudes mf = magnitudes(f);
  const FormMagnitudes mg = magnitudes(g);
  // The polynomials' terms of third and fourth order: linear times quadratic and quadratic
  // times quadratic, every monomial of modulus at most 1.
  const double higherOrder =
      mf.linear * mg.quadratic + mf.quadratic * mg.linear + mf.quadratic * mg.quadratic;
  // (P + p)(Q + q) - P Q = P q + p Q + p q.
  const double polynomialOfF = mf.centre + mf.linear + mf.quadratic;
  const double polynomialOfG = mg.centre + mg.linear + mg.quadratic;
  r.rest = upward(higherOrder + polynomialOfF * g.rest + polynomialOfG * f.rest + f.rest * g.rest +
                  kProductError * mf.sum1 * mg.sum1);
  return r;
}

ReciprocalResult reciprocal(const TaylorForm& f) {
  ReciprocalResult result;
  if (!isFinite(f)) {
    result.failure = ReciprocalFailure::kNotFinite;
    return result;
  }
  double widest = -1.0;
  for (int k = 0; k < kRealSymbolCount; ++k) {
    const double a = modulus(f.linear[k]);
    if (a > widest) {
      widest = a;
      result.widestSymbol = k;
    }
  }
  const ComplexD c = f.centre;
  const double norm = c.re * c.re + c.im * c.im;
  // 1/c = conj(c) / |c|^2: each part three roundings from c, so within 4u |1/c|_1.
  const ComplexD s{c.re / norm, -c.im / norm};
  const double sError = upward(4.0 * kUnitRoundoff * sum1(s));
  TaylorForm offset = f;
  offset.centre = {};
  const TaylorForm h = scale(offset, s, sError);
  const double range = magnitudes(h).range;
  if (!std::isfinite(norm)) {
    result.failure = ReciprocalFailure::kNotFinite;
    return result;
  }
  // Below 2^-900 the quotients would lose their relative accuracy in the subnormal range.
  if (!(norm >= 0x1p-900)) {
    result.failure = ReciprocalFailure::kRangeHoldsZero;
    return result;
  }
  if (!std::isfinite(range) || !isFinite(h)) {
    result.failure = ReciprocalFailure::kNotFinite;
    return result;
  }
  if (range >= 1.0) {
    result.failure = ReciprocalFailure::kRangeHoldsZero;
    return result;
  }
  // 1/(1 + h) = 1 - h + h^2 - h^3/(1 + h), the last within H^3/(1 - H).
  TaylorForm series = subtract(add(constantForm({1.0, 0.0}), multiply(h, h)), h);
  const double cube = upward(range * range * range);
  series.rest = upward(series.rest + cube / (1.0 - range));
  result.form = scale(series, s, sError);
  if (!isFinite(*result.form)) {
    result.form.reset();
    result.failure = ReciprocalFailure::kNotFinite;
  }
  return result;
}

}  // namespace solbound
