/*
 * Checks the short-open-load correction against closed forms and special readings whose answers
 * follow on paper, and against a separate double-precision solver. The solver sets up one equation
 * per standard, eliminates down to the error terms and corrects the device reading with them.
 * Differencing it around a reading gives numerical sensitivities, which are compared with the
 * computed ones position by position, so both lists must keep the same order.
 */
#include "calibration/correctReflection.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>

#include "testSupport.hpp"

namespace solbound {
namespace {

using Cd = std::complex<double>;

struct Result {
  SensitivitySet c;
  ErrorTerms terms;
  Complex gamma;
};

Result correct(Complex s, Complex l, Complex o, Complex m) {
  const Correction k = correctReflection(s, l, o, m);
  return {k.sensitivities, k.terms, k.correctedGamma};
}

Cd toCd(Complex z) {
  return {z.re, z.im};
}
Complex toComplex(Cd z) {
  return {rnd(z.real()), rnd(z.imag())};
}

void expectNear(Complex actual, Cd expected, double tolerance, const char* what) {
  EXPECT_NEAR(actual.re, expected.real(), tolerance) << what;
  EXPECT_NEAR(actual.im, expected.imag(), tolerance) << what;
}

// These readings equal the ideal standards' own reflections -1, 0 and 1, so the correction must be
// the identity and each coefficient a polynomial in the device reading.
TEST(CorrectReflection, IdealInstrumentGivesTheClosedForms) {
  const double k = kNeperPerDb;
  for (const Cd m : {Cd(0.5, 0), Cd(0.3, -0.4), Cd(-0.7, 0.2), Cd(0, 0)}) {
    const Result r = correct({-1, 0}, {0, 0}, {1, 0}, toComplex(m));
    // The expected values start from the reading as rounded to float, because that is what the
    // call receives; rounding 0.3 alone moves it by about 1e-8, a tenth of the tolerance.
    const Cd mm = toCd(toComplex(m));
    const Cd j(0, 1);
    const double tol = 1e-7;
    expectNear(r.terms.directivity, 0.0, tol, "e00");
    expectNear(r.terms.sourceMatch, 0.0, tol, "e11");
    expectNear(r.terms.reflectionTracking, 1.0, tol, "t");
    expectNear(r.gamma, mm, tol, "gamma");
    const Cd shortPart = (mm - mm * mm) / 2.0;
    const Cd openPart = (mm + mm * mm) / 2.0;
    expectNear(r.c.perDeviceDb, k * mm, tol, "perDeviceDb");
    expectNear(r.c.perDevicePhase, j * mm, tol, "perDevicePhase");
    expectNear(r.c.perShortDb, -k * shortPart, tol, "perShortDb");
    expectNear(r.c.perShortPhase, -j * shortPart, tol, "perShortPhase");
    expectNear(r.c.perLoadDb, 0.0, tol, "perLoadDb");
    expectNear(r.c.perLoadPhase, 0.0, tol, "perLoadPhase");
    expectNear(r.c.perOpenDb, -k * openPart, tol, "perOpenDb");
    expectNear(r.c.perOpenPhase, -j * openPart, tol, "perOpenPhase");
    expectNear(r.c.perShortStandardMagnitude, shortPart, tol, "perShortStandardMagnitude");
    expectNear(r.c.perShortStandardPhase, j * shortPart, tol, "perShortStandardPhase");
    expectNear(r.c.perOpenStandardMagnitude, openPart, tol, "perOpenStandardMagnitude");
    expectNear(r.c.perOpenStandardPhase, j * openPart, tol, "perOpenStandardPhase");
    expectNear(r.c.perLoadStandardReflection, 1.0 - mm * mm, tol, "perLoadStandardReflection");
  }
  // With a reading of 0.5 the products are exact in binary, (0.5 - 0.25) / 2 = 0.125 and 1 - 0.25
  // = 0.75, so equality is asked for without a tolerance.
  const Result half = correct({-1, 0}, {0, 0}, {1, 0}, {0.5F, 0});
  EXPECT_EQ(half.c.perShortStandardMagnitude, (Complex{0.125F, 0.0F}));
  EXPECT_EQ(half.c.perOpenStandardMagnitude, (Complex{0.375F, 0.0F}));
  EXPECT_EQ(half.c.perLoadStandardReflection, (Complex{0.75F, 0.0F}));
}

TEST(CorrectReflection, NeperPerDbIsTheRoundedQuotient) {
  EXPECT_EQ(test::bitsOf(kNeperPerDb), 0x3DEBC8E3U);
  EXPECT_EQ(kNeperPerDb, rnd(std::log(10.0) / 20.0));
}

// The device reads the same as the ideal load, so the corrected value is exactly zero, and with it
// each coefficient that carries that value as a factor.
TEST(CorrectReflection, DeviceEqualToLoad) {
  const Complex s{-0.93F, 0.11F}, l{0.031F, -0.012F}, o{0.95F, -0.07F};
  const Result r = correct(s, l, o, l);
  EXPECT_EQ(r.gamma.re, 0.0F);
  EXPECT_EQ(r.gamma.im, 0.0F);
  for (const Complex z : {r.c.perShortDb, r.c.perOpenDb, r.c.perShortPhase, r.c.perOpenPhase,
                          r.c.perShortStandardMagnitude, r.c.perShortStandardPhase,
                          r.c.perOpenStandardMagnitude, r.c.perOpenStandardPhase}) {
    EXPECT_EQ(std::abs(toCd(z)), 0.0);
  }
  // Scaling or turning both equal readings together leaves them equal and the corrected value at
  // zero, so the two effects must cancel.
  expectNear(r.c.perLoadDb, -toCd(r.c.perDeviceDb), 1e-7, "perLoadDb");
  expectNear(r.c.perLoadPhase, -toCd(r.c.perDevicePhase), 1e-7, "perLoadPhase");
  expectNear(r.c.perLoadStandardReflection, 1.0, 1e-6, "perLoadStandardReflection");
}

TEST(CorrectReflection, OpenEqualToShortGivesNaN) {
  const Complex s{-0.9F, 0.1F};
  const Result r = correct(s, {0.02F, 0.01F}, s, {0.3F, 0.2F});
  // An ideal load reflects nothing, so its reading is the directivity by itself and stays finite
  // although the other terms have no solution.
  EXPECT_EQ(r.terms.directivity, (Complex{0.02F, 0.01F}));
  for (const Complex z : {r.terms.sourceMatch, r.terms.reflectionTracking, r.gamma}) {
    EXPECT_TRUE(std::isnan(z.re) && std::isnan(z.im));
  }
  SensitivitySet c = r.c;
  for (const Complex* z : c.members()) EXPECT_TRUE(std::isnan(z->re) && std::isnan(z->im));
}

/// The exact short-open-load solution in double precision with the standards' own reflection
/// coefficients: e00 + (gamma m) e11 - gamma delta = m for each standard, delta = e00 e11 - t.
Cd solveExactly(Cd s, Cd l, Cd o, Cd m, Cd gs, Cd gl, Cd go) {
  // One row per standard with the unknowns e00, e11 and delta, then the reading as right-hand
  // side; with gl = 0 the load row is just 1, 0, 0, l.
  Cd a[3][4] = {{1.0, gs * s, -gs, s}, {1.0, gl * l, -gl, l}, {1.0, go * o, -go, o}};
  for (int col = 0; col < 3; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 3; ++row) {
      if (std::abs(a[row][col]) > std::abs(a[pivot][col])) pivot = row;
    }
    for (int k = 0; k < 4; ++k) std::swap(a[col][k], a[pivot][k]);
    // Clearing the column above the pivot as well as below leaves a diagonal matrix, so each
    // unknown is later one quotient.
    for (int row = 0; row < 3; ++row) {
      if (row == col) continue;
      const Cd f = a[row][col] / a[col][col];
      for (int k = 0; k < 4; ++k) a[row][k] -= f * a[col][k];
    }
  }
  const Cd e00 = a[0][3] / a[0][0];
  const Cd e11 = a[1][3] / a[1][1];
  const Cd delta = a[2][3] / a[2][2];
  return (m - e00) / (m * e11 - delta);
}

/// The thirteen coefficients by central differences of the exact solution.
std::array<Cd, 13> finiteDifferences(Cd s, Cd l, Cd o, Cd m) {
  // The truncation error goes with h squared, about 1e-10, and rounding adds about 1e-16 / h =
  // 1e-11, both far below the tolerance of the comparison.
  const double h = 1e-5;
  const Cd j(0, 1);
  const auto gamma = [&](Cd s1, Cd l1, Cd o1, Cd m1, double rhoS, double phiS, Cd g, double rhoO,
                         double phiO) {
    return solveExactly(s1, l1, o1, m1, -rhoS * std::exp(j * phiS), g, rhoO * std::exp(j * phiO));
  };
  const auto base = [&](int which, double d) {
    // Indices 0 to 3 vary a reading in dB and 4 to 7 vary its phase in radians, in the order
    // device, short, load, open: 6 % 4 = 2 turns the load reading.
    Cd r[4] = {m, s, l, o};
    const int reading = which % 4;
    if (which < 4)
      r[reading] *= std::pow(10.0, d / 20.0);
    else
      r[reading] *= std::exp(j * d);
    return gamma(r[1], r[2], r[3], r[0], 1, 0, 0.0, 1, 0);
  };
  std::array<Cd, 13> out;
  for (int k = 0; k < 8; ++k)
    out[static_cast<std::size_t>(k)] = (base(k, h) - base(k, -h)) / (2 * h);
  out[8] = (gamma(s, l, o, m, 1, h, 0.0, 1, 0) - gamma(s, l, o, m, 1, -h, 0.0, 1, 0)) / (2 * h);
  out[9] = (gamma(s, l, o, m, 1, 0, 0.0, 1, h) - gamma(s, l, o, m, 1, 0, 0.0, 1, -h)) / (2 * h);
  out[10] =
      (gamma(s, l, o, m, 1 + h, 0, 0.0, 1, 0) - gamma(s, l, o, m, 1 - h, 0, 0.0, 1, 0)) / (2 * h);
  // The result is an analytic function of the load's reflection, so a step along the real axis
  // alone gives the complex derivative.
  out[11] = (gamma(s, l, o, m, 1, 0, h, 1, 0) - gamma(s, l, o, m, 1, 0, -h, 1, 0)) / (2 * h);
  out[12] =
      (gamma(s, l, o, m, 1, 0, 0.0, 1 + h, 0) - gamma(s, l, o, m, 1, 0, 0.0, 1 - h, 0)) / (2 * h);
  return out;
}

TEST(CorrectReflection, CoefficientsAgreeWithFiniteDifferences) {
  struct Readings {
    Complex s, l, o, m;
  };
  // Realistic raw readings: directivity about -30 dB, source match about -15 dB, tracking 0.8.
  const Readings sets[] = {
      {{-0.71F, 0.38F}, {0.028F, -0.017F}, {0.62F, -0.49F}, {0.21F, 0.33F}},
      {{0.12F, -0.83F}, {-0.031F, 0.006F}, {-0.27F, 0.79F}, {-0.45F, -0.12F}},
      {{-0.95F, -0.05F}, {0.003F, 0.002F}, {0.97F, 0.08F}, {0.62F, -0.55F}},
  };
  for (const Readings& r : sets) {
    const Result result = correct(r.s, r.l, r.o, r.m);
    SensitivitySet c = result.c;
    const auto members = c.members();
    const std::array<Cd, 13> expected =
        finiteDifferences(toCd(r.s), toCd(r.l), toCd(r.o), toCd(r.m));
    for (std::size_t k = 0; k < members.size(); ++k) {
      const Cd actual = toCd(*members[k]);
      // The absolute part keeps the bound above zero for a coefficient near zero; at a magnitude
      // of 0.5 the bound is 1.001e-6.
      EXPECT_LT(std::abs(actual - expected[k]), 2e-6 * std::abs(expected[k]) + 1e-9)
          << "member " << k + 1 << ": " << actual << " vs " << expected[k];
    }
    expectNear(result.gamma,
               solveExactly(toCd(r.s), toCd(r.l), toCd(r.o), toCd(r.m), -1.0, 0.0, 1.0), 1e-6,
               "gamma");
  }
}

}  // namespace
}  // namespace solbound
