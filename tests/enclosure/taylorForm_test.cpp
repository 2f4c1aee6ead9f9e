// Soundness of the Taylor-form arithmetic: for random forms and random points of the box (the
// corners of the real symbols' cube and the rim of the load's disc among them) every operation's
// result, evaluated in quadruple precision, lies within its rest of the exact result of the
// operation on values of its operands (each a point of its form: the polynomial plus a value
// anywhere in its rest's disc).

#include "enclosure/taylorForm.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

namespace solbound {
namespace {

using Quad = __float128;

struct ComplexQ {
  Quad re = 0;
  Quad im = 0;
};

ComplexQ operator+(ComplexQ a, ComplexQ b) {
  return {a.re + b.re, a.im + b.im};
}
ComplexQ operator-(ComplexQ a, ComplexQ b) {
  return {a.re - b.re, a.im - b.im};
}
ComplexQ operator*(ComplexQ a, ComplexQ b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
ComplexQ inverse(ComplexQ a) {
  const Quad n = a.re * a.re + a.im * a.im;
  return {a.re / n, -a.im / n};
}
ComplexQ quad(ComplexD z) {
  return {Quad(z.re), Quad(z.im)};
}

/// A point of the box: twelve real symbols and the load's complex one.
struct BoxPoint {
  ComplexQ x[kSymbolCount];
};

/// The polynomial of `f` at `p`, in quadruple precision (each product of doubles exact).
ComplexQ polynomialAt(const TaylorForm& f, const BoxPoint& p) {
  ComplexQ v = quad(f.centre);
  for (int k = 0; k < kSymbolCount; ++k) v = v + quad(f.linear[k]) * p.x[k];
  for (int k = 0; k < kSymbolCount; ++k) {
    for (int l = k; l < kSymbolCount; ++l) {
      v = v + quad(f.quadratic[symbolPair(k, l)]) * (p.x[k] * p.x[l]);
    }
  }
  return v;
}

class RandomForms {
 public:
  explicit RandomForms(unsigned seed) : rng_(seed) {}

  /// Coefficients falling off with their order, of a random scale; some symbols absent.
  TaylorForm form() {
    const double scale = std::pow(10.0, uniform(-3.0, 3.0));
    TaylorForm f;
    f.centre = complex(scale);
    const double spread = std::pow(10.0, uniform(-4.0, -0.5)) * scale;
    for (ComplexD& a : f.linear) a = coin() ? complex(spread) : ComplexD{};
    for (ComplexD& q : f.quadratic) q = coin() ? complex(spread * spread / scale) : ComplexD{};
    f.rest = coin() ? 0.0 : uniform(0.0, spread * 1e-3);
    return f;
  }

  BoxPoint point() {
    BoxPoint p;
    const bool corner = coin();
    for (int k = 0; k < kRealSymbolCount; ++k) {
      p.x[k] = {corner ? (coin() ? Quad(1) : Quad(-1)) : Quad(uniform(-1.0, 1.0)), 0};
    }
    p.x[kLoadSymbol] = unitDiscPoint(corner);
    return p;
  }

  /// A value of f at p: its polynomial plus a point of its rest's disc (on the rim half the time).
  ComplexQ valueAt(const TaylorForm& f, const BoxPoint& p) {
    const ComplexQ u = unitDiscPoint(coin());
    return polynomialAt(f, p) + ComplexQ{Quad(f.rest) * u.re, Quad(f.rest) * u.im};
  }

  double uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
  }
  bool coin() { return (rng_() & 1U) != 0; }

 private:
  ComplexD complex(double size) { return {uniform(-size, size), uniform(-size, size)}; }
  ComplexQ unitDiscPoint(bool onRim) {
    const double angle = uniform(-M_PI, M_PI);
    const double r = onRim ? 1.0 : std::sqrt(uniform(0.0, 1.0));
    // cos and sin in double may put the point a unit beyond the rim; pull it in.
    const double shrink = 1.0 - 0x1p-50;
    return {Quad(r * shrink * std::cos(angle)), Quad(r * shrink * std::sin(angle))};
  }
  std::mt19937_64 rng_;
};

/// Whether the exact value lies within the rest of `result` at p.
::testing::AssertionResult encloses(const TaylorForm& result, const BoxPoint& p, ComplexQ exact) {
  const ComplexQ d = polynomialAt(result, p) - exact;
  const Quad distance2 = d.re * d.re + d.im * d.im;
  const Quad rest = Quad(result.rest);
  if (distance2 <= rest * rest) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "off by " << std::sqrt(double(distance2)) << ", rest " << result.rest;
}

enum class Operation { kAdd, kSubtract, kMultiply, kScale, kReciprocal };

/// The operation on forms; nothing for a reciprocal the arithmetic refuses.
std::optional<TaylorForm> onForms(Operation op, const TaylorForm& f, const TaylorForm& g,
                                  ComplexD s) {
  switch (op) {
    case Operation::kAdd:
      return add(f, g);
    case Operation::kSubtract:
      return subtract(f, g);
    case Operation::kMultiply:
      return multiply(f, g);
    case Operation::kScale:
      return scale(f, s);
    case Operation::kReciprocal:
      return reciprocal(f).form;
  }
  return std::nullopt;
}

/// The same operation on values, in quadruple precision.
ComplexQ onValues(Operation op, ComplexQ a, ComplexQ b, ComplexD s) {
  switch (op) {
    case Operation::kAdd:
      return a + b;
    case Operation::kSubtract:
      return a - b;
    case Operation::kMultiply:
      return a * b;
    case Operation::kScale:
      return quad(s) * a;
    case Operation::kReciprocal:
      return inverse(a);
  }
  return {};
}

TEST(TaylorFormTest, EveryOperationEnclosesItsExactResult) {
  for (const Operation op : {Operation::kAdd, Operation::kSubtract, Operation::kMultiply,
                             Operation::kScale, Operation::kReciprocal}) {
    RandomForms random(1234U + static_cast<unsigned>(op));
    int checked = 0;
    for (int trial = 0; trial < 3000; ++trial) {
      const TaylorForm f = random.form();
      const TaylorForm g = random.form();
      const ComplexD s{random.uniform(-10.0, 10.0), random.uniform(-10.0, 10.0)};
      const std::optional<TaylorForm> result = onForms(op, f, g, s);
      if (!result) continue;
      for (int sample = 0; sample < 20; ++sample) {
        const BoxPoint p = random.point();
        const ComplexQ exact = onValues(op, random.valueAt(f, p), random.valueAt(g, p), s);
        ASSERT_TRUE(encloses(*result, p, exact)) << "operation " << int(op) << " trial " << trial;
        ++checked;
      }
    }
    EXPECT_GT(checked, 10000) << "operation " << int(op);
  }
}

// The rest of each operation is of the order of what it leaves out, not a crude bound: a product
// of two linear forms is exact to second order, so its rest is the rounding alone.
TEST(TaylorFormTest, RestsStayTight) {
  TaylorForm f = constantForm({2.0, 1.0});
  f.linear[0] = {0.01, 0.0};
  f.linear[kLoadSymbol] = {0.0, 0.02};
  TaylorForm g = constantForm({-1.0, 0.5});
  g.linear[3] = {0.0, 0.03};
  const TaylorForm p = multiply(f, g);
  EXPECT_LT(p.rest, 1e-14);
  EXPECT_DOUBLE_EQ(p.quadratic[symbolPair(0, 3)].im, 0.01 * 0.03);
  // 1/(c + a x) for |a/c| = 0.1: the rest beyond second order is about |a/c|^3 / |c|.
  TaylorForm h = constantForm({4.0, 0.0});
  h.linear[1] = {0.4, 0.0};
  const ReciprocalResult r = reciprocal(h);
  ASSERT_TRUE(r.form.has_value());
  EXPECT_LT(r.form->rest, 1.2 * 1e-3 / 4.0 / 0.9);
  EXPECT_GT(r.form->rest, 1e-3 / 4.0);
}

TEST(TaylorFormTest, ReciprocalRefusesADivisorWhoseRangeReachesZero) {
  TaylorForm f = constantForm({1.0, 0.0});
  f.linear[2] = {0.6, 0.0};
  f.quadratic[symbolPair(4, 5)] = {0.0, 0.4};
  const ReciprocalResult r = reciprocal(f);
  EXPECT_FALSE(r.form.has_value());
  EXPECT_EQ(r.failure, ReciprocalFailure::kRangeHoldsZero);
  EXPECT_EQ(r.widestSymbol, 2);
  TaylorForm infinite = constantForm({INFINITY, 0.0});
  EXPECT_EQ(reciprocal(infinite).failure, ReciprocalFailure::kNotFinite);
  EXPECT_EQ(reciprocal(constantForm({0.0, 0.0})).failure, ReciprocalFailure::kRangeHoldsZero);
}

}  // namespace
}  // namespace solbound
