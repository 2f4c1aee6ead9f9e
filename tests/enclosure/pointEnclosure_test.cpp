// The rigorous bounds against the exact error model: for simulated labs (realistic analysers,
// devices from matched to nearly open, every bound of the standards up to 0.1) the exact model,
// worked out independently in extended precision by solving the three calibration equations for
// the error terms, is evaluated at the corners, on the edges and inside the input box of each
// point; every value must lie within the point's region and its eight bounds, and within the
// bounds as the result files write them. The readings are decimal text, as the reading files
// hold them: the exact model works from the text's own values. A share of the samples is also
// worked out by the project's exact model in double precision.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "enclosure/enclosureRegion.hpp"
#include "evaluation/evaluatePoint.hpp"
#include "evaluation/exactModel.hpp"
#include "files/freeFormatReader.hpp"
#include "files/numberFields.hpp"
#include "input/readingToComplex.hpp"

namespace solbound {
namespace {

using Real = long double;
using Cx = std::complex<Real>;
constexpr Real kPiL = 3.141592653589793238462643383279502884L;

/// A reading's decimal text as read: its nearest floats, its doubles and its exact values.
struct ReadText {
  ReadingValue decimal;
  Complex reading;
  Real db = 0;
  Real deg = 0;
};

struct Lab {
  RunSettings settings;
  EvaluationOptions options;
  PointReadingValues values;
  PointReadings readings;
  ReadText text[4];  // device, short, load, open
  PointHalfWidths halfWidths;
};

/// One point of the input box, each quantity as a share of its range: t in [-1, 1] for the
/// readings and phases, [0, 1] from 1 towards the deviation for the magnitudes, the load's
/// reflection as a point of the unit disc.
struct BoxSample {
  Real db[4];     // device, short, load, open
  Real phase[4];  // the same order
  Real shortPhase, openPhase, shortMagnitude, openMagnitude;
  Cx load;
};

Cx readingAt(const ReadText& v, float hDb, float hDeg, Real tDb, Real tDeg) {
  const Real db = v.db + Real(hDb) * tDb;
  const Real deg = v.deg + Real(hDeg) * tDeg;
  return std::polar(std::pow(10.0L, db / 20.0L), deg * kPiL / 180.0L);
}

/// The exact model: m = e00 + Gamma m e11 - Gamma Delta at each standard, solved for e00, e11
/// and Delta = e00 e11 - e10 e01 by Cramer's rule, then Gamma = (m - e00)/(m e11 - Delta).
Cx exactModel(const Lab& lab, const BoxSample& x) {
  const ReadText* v = lab.text;
  const PointHalfWidths& h = lab.halfWidths;
  const RunSettings& s = lab.settings;
  const Cx m = readingAt(v[0], h.deviceDb, h.deviceDeg, x.db[0], x.phase[0]);
  const Cx mS = readingAt(v[1], h.shortDb, h.shortDeg, x.db[1], x.phase[1]);
  const Cx mL = readingAt(v[2], h.loadDb, h.loadDeg, x.db[2], x.phase[2]);
  const Cx mO = readingAt(v[3], h.openDb, h.openDeg, x.db[3], x.phase[3]);
  const Real sign = Real(magnitudeSideSign(lab.options.magnitudeSide()));
  const Real rhoS = 1.0L + sign * Real(s.shortMagnitudeDeviation) * x.shortMagnitude;
  const Real rhoO = 1.0L + sign * Real(s.openMagnitudeDeviation) * x.openMagnitude;
  const Real toRad = kPiL / 180.0L;
  const Cx gS = -std::polar(rhoS, Real(s.shortPhaseHalfWidthDeg) * toRad * x.shortPhase);
  const Cx gO = std::polar(rhoO, Real(s.openPhaseHalfWidthDeg) * toRad * x.openPhase);
  const Cx gL = Real(s.loadReflectionRadius) * x.load;
  // Rows (1, Gamma_i m_i, -Gamma_i) times (e00, e11, Delta) = m_i.
  const Cx a[3][3] = {{1.0L, gS * mS, -gS}, {1.0L, gO * mO, -gO}, {1.0L, gL * mL, -gL}};
  const Cx b[3] = {mS, mO, mL};
  const auto det = [](const Cx(&k)[3][3]) {
    return k[0][0] * (k[1][1] * k[2][2] - k[1][2] * k[2][1]) -
           k[0][1] * (k[1][0] * k[2][2] - k[1][2] * k[2][0]) +
           k[0][2] * (k[1][0] * k[2][1] - k[1][1] * k[2][0]);
  };
  Cx unknowns[3];
  const Cx whole = det(a);
  for (int c = 0; c < 3; ++c) {
    Cx k[3][3];
    for (int r = 0; r < 3; ++r) {
      for (int j = 0; j < 3; ++j) k[r][j] = j == c ? b[r] : a[r][j];
    }
    unknowns[c] = det(k) / whole;
  }
  const Cx gamma = (m - unknowns[0]) / (m * unknowns[1] - unknowns[2]);
  return s.resultMode == 1 ? 50.0L * (1.0L + gamma) / (1.0L - gamma) : gamma;
}

/// The same value by the project's exact model in double precision (an independent solution of
/// the error terms), for a cross-check of the two.
Cx exactModelInDouble(const Lab& lab, const BoxSample& x) {
  const PointReadingValues& v = lab.values;
  const PointHalfWidths& h = lab.halfWidths;
  const RunSettings& s = lab.settings;
  const auto reading = [](ReadingValue r, float hDb, float hDeg, Real tDb, Real tDeg) {
    return exactReading(double(r.magnitudeDb) + double(hDb) * double(tDb),
                        double(r.phaseDeg) + double(hDeg) * double(tDeg));
  };
  const ExactReadings readings{
      .shortReading = reading(v.shortReading, h.shortDb, h.shortDeg, x.db[1], x.phase[1]),
      .openReading = reading(v.openReading, h.openDb, h.openDeg, x.db[3], x.phase[3]),
      .loadReading = reading(v.loadReading, h.loadDb, h.loadDeg, x.db[2], x.phase[2]),
      .deviceReading = reading(v.deviceReading, h.deviceDb, h.deviceDeg, x.db[0], x.phase[0])};
  const MagnitudeSide side = lab.options.magnitudeSide();
  const double toRad = std::numbers::pi / 180.0;
  StandardReflections standards;
  standards.shortStandard =
      -std::polar(standardMagnitude(side, s.shortMagnitudeDeviation, double(x.shortMagnitude)),
                  s.shortPhaseHalfWidthDeg * toRad * double(x.shortPhase));
  standards.openStandard =
      std::polar(standardMagnitude(side, s.openMagnitudeDeviation, double(x.openMagnitude)),
                 s.openPhaseHalfWidthDeg * toRad * double(x.openPhase));
  standards.loadStandard = double(s.loadReflectionRadius) *
                           std::complex<double>(double(x.load.real()), double(x.load.imag()));
  const std::complex<double> z = exactCorrectedValue(readings, standards, s.resultMode);
  return {Real(z.real()), Real(z.imag())};
}

std::complex<double> polarD(std::mt19937_64& rng, double lo, double hi) {
  std::uniform_real_distribution<double> magnitude(lo, hi);
  std::uniform_real_distribution<double> phase(-std::numbers::pi, std::numbers::pi);
  return std::polar(magnitude(rng), phase(rng));
}

/// A reading written with five significant digits, as an analyser displays it, and read back.
ReadText asRead(std::complex<double> z) {
  char db[32];
  char deg[32];
  std::snprintf(db, sizeof db, "%.4E", 20.0 * std::log10(std::abs(z)));
  std::snprintf(deg, sizeof deg, "%.4E", std::arg(z) * 180.0 / std::numbers::pi);
  const std::string line = std::string(db) + " " + deg + "\n";
  FreeFormatReader reader("ME.ME", line);
  float single[2];
  double decimal[2];
  reader.readReals(single, decimal, "a reading");
  return {.decimal = {decimal[0], decimal[1]},
          .reading = readingToComplex(single[0], single[1]),
          .db = std::strtold(db, nullptr),
          .deg = std::strtold(deg, nullptr)};
}

/// A lab with an analyser of -35..-25 dB directivity, source match 0.05..0.25, tracking
/// 0.6..0.95, readings of four decimals (half-widths 5e-5 dB and degrees) and bounds of the
/// standards up to `largest`; `openness` pushes the device towards an open.
Lab simulatedLab(std::mt19937_64& rng, int mode, float largest, bool nearOpen) {
  using C = std::complex<double>;
  const C e00 = polarD(rng, 0.02, 0.05);
  const C e11 = polarD(rng, 0.05, 0.25);
  const C t = polarD(rng, 0.6, 0.95);
  const auto reading = [&](C gamma) { return asRead(e00 + t * gamma / (1.0 - e11 * gamma)); };
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const C device = nearOpen ? C(1.0, 0.0) - polarD(rng, 0.002, 0.05)
                            : (unit(rng) < 0.3 ? polarD(rng, 0.0, 0.05) : polarD(rng, 0.05, 0.95));
  Lab lab;
  lab.settings.resultMode = mode;
  const auto bound = [&] { return float(unit(rng) * largest); };
  lab.settings.shortMagnitudeDeviation = bound();
  lab.settings.loadReflectionRadius = bound();
  lab.settings.openMagnitudeDeviation = bound();
  lab.settings.shortPhaseHalfWidthDeg = float(unit(rng) * 2.0);
  lab.settings.openPhaseHalfWidthDeg = float(unit(rng) * 2.0);
  lab.text[0] = reading(device);
  lab.text[1] = reading(-1.0);
  lab.text[2] = reading(0.0);
  lab.text[3] = reading(1.0);
  lab.values = {.shortReading = lab.text[1].decimal,
                .openReading = lab.text[3].decimal,
                .loadReading = lab.text[2].decimal,
                .deviceReading = lab.text[0].decimal};
  lab.readings = {.shortReading = lab.text[1].reading,
                  .openReading = lab.text[3].reading,
                  .loadReading = lab.text[2].reading,
                  .deviceReading = lab.text[0].reading};
  for (float* w : lab.halfWidths.members()) *w = 5e-5F * float(1 + (rng() % 10));
  lab.options.legacyMagnitudeSide = (rng() & 1U) != 0;
  return lab;
}

class BoxSampler {
 public:
  explicit BoxSampler(unsigned seed) : rng_(seed) {}

  /// Kind 0: a corner of the cube (the load on its rim); 1: an edge (one quantity free);
  /// 2: anywhere inside.
  BoxSample sample(int kind) {
    const int free = int(rng_() % 13);
    int index = 0;
    const auto two = [&] { return value(kind, index++, free, -1.0L); };
    const auto one = [&] { return value(kind, index++, free, 0.0L); };
    BoxSample x{};
    for (Real& d : x.db) d = two();
    for (Real& p : x.phase) p = two();
    x.shortPhase = two();
    x.openPhase = two();
    x.shortMagnitude = one();
    x.openMagnitude = one();
    const Real angle = std::uniform_real_distribution<Real>(-kPiL, kPiL)(rng_);
    const Real r = kind == 2 ? std::sqrt(std::uniform_real_distribution<Real>(0, 1)(rng_)) : 1.0L;
    x.load = std::polar(r, angle);
    return x;
  }

 private:
  Real value(int kind, int index, int free, Real low) {
    std::uniform_real_distribution<Real> any(low, 1.0L);
    if (kind == 2 || (kind == 1 && index == free)) return any(rng_);
    return (rng_() & 1U) != 0 ? 1.0L : low;
  }
  std::mt19937_64 rng_;
};

/// Distance of z from the convex hull of the region's corners (0 inside): the hull by the
/// monotone chain, in extended precision.
Real distanceFromCorners(const PointRegion& region, Cx z) {
  std::vector<Cx> points;
  for (int m = 1; m <= region.corners.count; ++m) {
    points.emplace_back(region.corners.vertex[m].re, region.corners.vertex[m].im);
  }
  std::sort(points.begin(), points.end(), [](Cx a, Cx b) {
    return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag();
  });
  const auto turn = [](Cx o, Cx a, Cx b) { return (std::conj(a - o) * (b - o)).imag(); };
  std::vector<Cx> hull(2 * points.size() + 1);
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (std::size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k > 1 ? k - 1 : k);
  const std::size_t n = hull.size();
  bool inside = n >= 3;
  Real nearest = INFINITY;
  for (std::size_t m = 0; m < n; ++m) {
    const Cx a = hull[m];
    const Cx e = hull[(m + 1) % n] - a;
    const Cx w = z - a;
    const Real length2 = std::norm(e);
    const Real t = length2 > 0 ? std::clamp((w * std::conj(e)).real() / length2, 0.0L, 1.0L) : 0;
    nearest = std::min(nearest, std::abs(w - t * e));
    inside = inside && turn(a, a + e, z) >= 0;
  }
  return inside ? 0.0L : nearest;
}

::testing::AssertionResult withinBounds(const PointEvaluation& p, Cx z) {
  const RectangularBounds& r = p.rectangular;
  const PolarBounds& q = p.polar;
  if (distanceFromCorners(p.region, z) > Real(p.region.discRadius)) {
    return ::testing::AssertionFailure()
           << "outside the region by "
           << double(distanceFromCorners(p.region, z) - Real(p.region.discRadius));
  }
  if (z.real() < r.lowerReal || z.real() > r.upperReal || z.imag() < r.lowerImaginary ||
      z.imag() > r.upperImaginary) {
    return ::testing::AssertionFailure() << "outside the rectangular bounds";
  }
  if (std::abs(z) < q.lowerMagnitude || std::abs(z) > q.upperMagnitude) {
    return ::testing::AssertionFailure() << "outside the magnitude bounds";
  }
  // The phase brought into [lower, lower + 2 pi).
  const Real phase =
      q.lowerPhase + std::remainder(std::arg(z) - Real(q.lowerPhase) - kPiL, 2 * kPiL) + kPiL;
  if (phase > q.upperPhase) return ::testing::AssertionFailure() << "outside the phase bounds";
  return ::testing::AssertionSuccess();
}

/// A bound as the result files write it, F(16.7) rounded outward, read back exactly; a field too
/// narrow for it (asterisks) bounds nothing.
Real writtenBound(float bound, DecimalRounding rounding) {
  std::string text(16, ' ');
  formatFixed(bound, 16, 7, text.data(), rounding);
  if (text.find('*') != std::string::npos) {
    return rounding == DecimalRounding::kDown ? -INFINITY : INFINITY;
  }
  return std::strtold(text.c_str(), nullptr);
}

::testing::AssertionResult withinWrittenBounds(const PointEvaluation& p, Cx z) {
  const auto low = [](float b) { return writtenBound(b, DecimalRounding::kDown); };
  const auto high = [](float b) { return writtenBound(b, DecimalRounding::kUp); };
  const RectangularBounds& r = p.rectangular;
  const PolarBounds& q = p.polar;
  if (z.real() < low(r.lowerReal) || z.real() > high(r.upperReal) ||
      z.imag() < low(r.lowerImaginary) || z.imag() > high(r.upperImaginary)) {
    return ::testing::AssertionFailure() << "outside the written rectangular bounds";
  }
  if (std::abs(z) < low(q.lowerMagnitude) || std::abs(z) > high(q.upperMagnitude)) {
    return ::testing::AssertionFailure() << "outside the written magnitude bounds";
  }
  const Real lower = low(q.lowerPhase);
  const Real phase = lower + std::remainder(std::arg(z) - lower - kPiL, 2 * kPiL) + kPiL;
  if (phase > high(q.upperPhase)) {
    return ::testing::AssertionFailure() << "outside the written phase bounds";
  }
  return ::testing::AssertionSuccess();
}

struct LabRun {
  int points = 0;
  int withoutEnclosure = 0;
  int split = 0;             // points whose input box was split
  int firstOrderMisses = 0;  // enclosed points where an exact value lies outside the first-order
                             // region (the usual evaluation with --exact-bounds)
};

LabRun checkLabs(int mode, float largest, bool nearOpen, int points, unsigned seed) {
  std::mt19937_64 rng(seed);
  BoxSampler sampler(seed + 1);
  LabRun run;
  for (int i = 0; i < points; ++i) {
    const Lab lab = simulatedLab(rng, mode, largest, nearOpen);
    const PointReadings& readings = lab.readings;
    const RigorousPointEvaluation rigorous =
        evaluateRigorousPoint(readings, lab.values, lab.halfWidths, lab.settings, lab.options);
    const PointEvaluation& p = rigorous.point;
    run.split += rigorous.pieceCount > 1;
    EvaluationOptions exact = lab.options;
    exact.exactBounds = true;
    const PointEvaluation firstOrder = evaluatePoint(readings, lab.halfWidths, lab.settings, exact);
    bool missed = false;
    ++run.points;
    if (p.enclosureFailure != EnclosureFailure::kNone) {
      ++run.withoutEnclosure;
      EXPECT_TRUE(std::isnan(p.rectangular.lowerReal) && std::isnan(p.polar.upperPhase));
      continue;
    }
    for (int s = 0; s < 60; ++s) {
      const BoxSample bx = sampler.sample(s % 3);
      const Cx z = exactModel(lab, bx);
      if (s % 10 == 2) {
        // The two oracles agree; the double one's value lies within the bounds too.
        const Cx d = exactModelInDouble(lab, bx);
        EXPECT_LE(std::abs(d - z), 1e-9L * (1.0L + std::abs(z))) << "point " << i;
        EXPECT_TRUE(withinBounds(p, d)) << "mode " << mode << " point " << i;
      }
      EXPECT_TRUE(withinBounds(p, z))
          << "mode " << mode << " point " << i << " sample " << s << " value " << double(z.real())
          << " " << double(z.imag()) << " corners " << p.region.corners.count;
      EXPECT_TRUE(withinWrittenBounds(p, z)) << "mode " << mode << " point " << i;
      missed = missed || !withinBounds(firstOrder, z);
    }
    run.firstOrderMisses += missed;
  }
  ::testing::Test::RecordProperty("points", run.points);
  ::testing::Test::RecordProperty("without an enclosure", run.withoutEnclosure);
  ::testing::Test::RecordProperty("first-order region missed", run.firstOrderMisses);
  ::testing::Test::RecordProperty("input box split", run.split);
  return run;
}

TEST(PointEnclosureTest, ExactModelWithinTheRigorousBoundsInReflectionMode) {
  const LabRun run = checkLabs(0, 0.1F, false, 3000, 11U);
  EXPECT_LE(run.withoutEnclosure, run.points / 50);
}

TEST(PointEnclosureTest, ExactModelWithinTheRigorousBoundsInImpedanceMode) {
  const LabRun run = checkLabs(1, 0.1F, false, 3000, 12U);
  EXPECT_LE(run.withoutEnclosure, run.points / 50);
}

// Near an open the impedance is far from linear in the inputs; where it is enclosed the exact
// model lies within, and where it may reach the open the point is named instead.
TEST(PointEnclosureTest, NearOpenImpedanceIsBoundedOrNamed) {
  const LabRun run = checkLabs(1, 0.02F, true, 1000, 13U);
  EXPECT_LT(run.withoutEnclosure, run.points);
  EXPECT_GT(run.firstOrderMisses, 0);
}

// With every range 0 the box is the readings' decimal text alone: the model's form, centred on
// the text's doubles, must hold the exact model of the text, which the readings' floats miss by
// up to half a unit in their last place.
TEST(PointEnclosureTest, TheBoxHoldsTheDecimalTextOfTheReadings) {
  std::mt19937_64 rng(14U);
  for (int i = 0; i < 400; ++i) {
    Lab lab = simulatedLab(rng, i % 2, 0.0F, i % 4 == 3);
    lab.settings.shortPhaseHalfWidthDeg = 0.0F;
    lab.settings.openPhaseHalfWidthDeg = 0.0F;
    for (float* w : lab.halfWidths.members()) *w = 0.0F;
    const BoxModel model =
        modelOverBox({lab.values, lab.halfWidths, lab.settings, lab.options.magnitudeSide()});
    ASSERT_EQ(model.failure, EnclosureFailure::kNone) << "point " << i;
    const FormMagnitudes m = magnitudes(model.form);
    const Cx exact = exactModel(lab, BoxSample{});
    const Cx centre(model.form.centre.re, model.form.centre.im);
    EXPECT_LE(std::abs(exact - centre), Real(m.linear + m.quadratic + model.form.rest))
        << "point " << i;
  }
}

}  // namespace
}  // namespace solbound
