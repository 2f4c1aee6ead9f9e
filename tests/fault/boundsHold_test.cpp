// The bounds a point reports hold its whole uncertainty region: on realistic and on random
// instruments, and on the kinds of region that the sampled polar bounds used to miss (tiny
// contributions whose edges have arbitrary directions, long edges passing close to the origin,
// a value of phase near -pi/2 with a region almost pi wide, regions around the origin).
//
// The region is formed here from the point's contributions directly, in double precision: the
// value plus the sum of the ten two-sided segments, the two one-sided ones and the disc. Its
// vertices are the support points of the segments in every direction between two segment
// normals; the disc around each vertex is checked at its farthest and nearest point, its two
// tangent points from the origin and its four axis extremes, and the region's nearest point to
// the origin against the lower magnitude. None of this uses the program's polygon.
//
// Tolerances. The program's corners are floats, within a few units in the last place of the
// exact sums: rounding = 1e-6 (|value| + extent), extent the sum of the contributions' lengths.
// By default a polar bound may miss the region by tau = 1e-3 of the region's size (a quarter of
// its perimeter plus the disc radius, Sum |g| + Sum |s| / 2 + r for two-sided g and one-sided
// s) and a phase by tau / |value|, plus half a unit of the files' seventh decimal; with
// --exact-bounds only the rounding remains.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "evaluation/evaluatePoint.hpp"

namespace solbound {
namespace {

using Cd = std::complex<double>;
constexpr double kPi = std::numbers::pi;

Cd toCd(Complex z) {
  return {z.re, z.im};
}
Complex toComplex(Cd z) {
  return {static_cast<float>(z.real()), static_cast<float>(z.imag())};
}

struct Case {
  RunSettings settings;
  EvaluationOptions options;
  PointReadings readings;
  PointHalfWidths halfWidths;
};

/// The kinds of instrument and device the cases are drawn from.
enum class Kind {
  kRealistic,        // a plausible analyser and the example's bounds
  kRandom,           // any analyser, any device, bounds over five decades
  kTiny,             // display resolutions so fine that their contributions are about 1e-7
  kNearOrigin,       // a small value and one or two dominant contributions: long thin regions
  kNearMinusHalfPi,  // a value of phase near -pi/2 and a region about as large as the value
  kAroundOrigin,     // a value within the region's size of the origin
  kNoResolution,     // no display resolution, one standard exact: the region built by the robust
                     //   route (segments sorted by direction, hulls for the one-sided segments)
};
constexpr Kind kKinds[] = {Kind::kRealistic,   Kind::kRandom,          Kind::kTiny,
                           Kind::kNearOrigin,  Kind::kNearMinusHalfPi, Kind::kAroundOrigin,
                           Kind::kNoResolution};

class CaseMaker {
 public:
  explicit CaseMaker(unsigned seed) : rng_(seed) {}

  Case make(Kind kind, int mode) {
    const bool realistic = kind == Kind::kRealistic;
    const Cd e00 = realistic ? polar(0.01, 0.05) : polar(0.001, 0.3);
    const Cd e11 = realistic ? polar(0.1, 0.25) : polar(0.001, 0.5);
    const Cd t = realistic ? polar(0.6, 0.95) : polar(0.1, 1.5);
    const auto reading = [&](Cd gamma) { return toComplex(e00 + t * gamma / (1.0 - e11 * gamma)); };

    Case c;
    c.settings.resultMode = mode;
    c.settings.pointCount = 1;
    c.options.legacyMagnitudeSide = uniform(0.0, 1.0) < 0.5;
    double scale = 1.0;  // of every bound
    Cd device = polar(0.0, 0.95);
    switch (kind) {
      case Kind::kRealistic:
        device = uniform(0.0, 1.0) < 0.3 ? polar(0.0, 0.03) : polar(0.03, 0.95);
        break;
      case Kind::kRandom:
      case Kind::kTiny:
      case Kind::kNoResolution:
        scale = logUniform(1e-3, 10.0);
        break;
      case Kind::kNearOrigin:
        device = mode == 0 ? polar(0.0, 0.05) : gammaOf(polar(0.1, 10.0));
        scale = logUniform(0.1, 10.0);
        break;
      case Kind::kNearMinusHalfPi: {
        const double phase = -kPi / 2.0 + uniform(-0.3, 0.3);
        const double size = mode == 0 ? logUniform(0.001, 0.1) : logUniform(0.3, 30.0);
        device = mode == 0 ? std::polar(size, phase) : gammaOf(std::polar(size, phase));
        scale = logUniform(0.1, 10.0);
        break;
      }
      case Kind::kAroundOrigin:
        device = mode == 0 ? polar(0.0, 0.005) : gammaOf(polar(0.0, 1.0));
        break;
    }
    c.readings = {.shortReading = reading(-1.0),
                  .openReading = reading(1.0),
                  .loadReading = reading(polar(0.0, 0.01)),
                  .deviceReading = reading(device)};

    // The bounds of the standards: the example's, or each drawn over five decades.
    const auto bound = [&](double typical) {
      return static_cast<float>(realistic ? typical : typical * scale * logUniform(1e-3, 1e2));
    };
    c.settings.shortMagnitudeDeviation = bound(0.01);
    c.settings.loadReflectionRadius = bound(0.02);
    c.settings.openMagnitudeDeviation = bound(0.01);
    c.settings.shortPhaseHalfWidthDeg = bound(1.0);
    c.settings.openPhaseHalfWidthDeg = bound(1.0);
    if (kind == Kind::kNearOrigin) {
      // One standard dominates: the region is a long strip, passing close to the origin.
      c.settings.shortPhaseHalfWidthDeg = static_cast<float>(logUniform(1.0, 20.0));
      c.settings.openMagnitudeDeviation *= 1e-3F;
      c.settings.shortMagnitudeDeviation *= 1e-3F;
    }

    if (kind == Kind::kNoResolution) c.settings.openPhaseHalfWidthDeg = 0.0F;

    // Display resolutions: a factor times a power of ten per value, as the files give them.
    double factor = 5e-5;
    if (kind == Kind::kNoResolution) factor = 0.0;
    if (kind == Kind::kTiny) factor = logUniform(1e-10, 1e-7);
    if (kind == Kind::kRandom) factor = logUniform(1e-8, 1e-3);
    float* widths[] = {&c.halfWidths.deviceDb, &c.halfWidths.shortDb,   &c.halfWidths.loadDb,
                       &c.halfWidths.openDb,   &c.halfWidths.deviceDeg, &c.halfWidths.shortDeg,
                       &c.halfWidths.loadDeg,  &c.halfWidths.openDeg};
    for (float* w : widths) {
      const int exponent = realistic ? 0 : static_cast<int>(uniform(-2.0, 3.0));
      *w = static_cast<float>(factor * std::pow(10.0, exponent));
    }
    return c;
  }

 private:
  double uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
  }
  double logUniform(double lo, double hi) { return std::exp(uniform(std::log(lo), std::log(hi))); }
  Cd polar(double lo, double hi) { return std::polar(uniform(lo, hi), uniform(-kPi, kPi)); }
  static Cd gammaOf(Cd impedance) { return (impedance - 50.0) / (impedance + 50.0); }

  std::mt19937 rng_;
};

/// The region of a point in double precision, from its contributions.
struct ExactRegion {
  Cd value;
  std::vector<Cd> vertices;  // of the sum of the segments, counter-clockwise
  double radius = 0.0;
  double size = 0.0;    // a quarter of the perimeter plus the radius
  double extent = 0.0;  // the sum of the contributions' lengths
};

ExactRegion exactRegion(const Case& c, const PointEvaluation& p) {
  const SensitivitySet& s = p.resultSensitivities;
  const PointHalfWidths& h = c.halfWidths;
  const RunSettings& b = c.settings;
  const double perDegree = kPi / 180.0;
  const Cd twoSided[10] = {
      toCd(s.perDeviceDb) * double(h.deviceDb),
      toCd(s.perShortDb) * double(h.shortDb),
      toCd(s.perLoadDb) * double(h.loadDb),
      toCd(s.perOpenDb) * double(h.openDb),
      toCd(s.perDevicePhase) * double(h.deviceDeg) * perDegree,
      toCd(s.perShortPhase) * double(h.shortDeg) * perDegree,
      toCd(s.perLoadPhase) * double(h.loadDeg) * perDegree,
      toCd(s.perOpenPhase) * double(h.openDeg) * perDegree,
      toCd(s.perShortStandardPhase) * double(b.shortPhaseHalfWidthDeg) * perDegree,
      toCd(s.perOpenStandardPhase) * double(b.openPhaseHalfWidthDeg) * perDegree};
  const Cd oneSided[2] = {
      toCd(magnitudeSideCoefficient(s.perShortStandardMagnitude, c.options.magnitudeSide())) *
          double(b.shortMagnitudeDeviation),
      toCd(magnitudeSideCoefficient(s.perOpenStandardMagnitude, c.options.magnitudeSide())) *
          double(b.openMagnitudeDeviation)};
  ExactRegion r;
  r.value = toCd(p.resultValue);
  r.radius = std::abs(toCd(s.perLoadStandardReflection)) * double(b.loadReflectionRadius);
  // A one-sided segment [0, s] is its midpoint plus the two-sided segment of half its length.
  std::vector<Cd> generators(std::begin(twoSided), std::end(twoSided));
  Cd centre = r.value;
  for (const Cd one : oneSided) {
    centre += one / 2.0;
    generators.push_back(one / 2.0);
  }
  // The perimeter is twice the sum of the segments' lengths: a quarter of it is the sum of the
  // generators' lengths.
  std::vector<double> normals;
  double generatorLengths = 0.0;
  for (const Cd g : generators) {
    generatorLengths += std::abs(g);
    if (g == 0.0) continue;
    for (const double turn : {0.5, -0.5}) normals.push_back(std::arg(g) + turn * kPi);
  }
  r.size = generatorLengths + r.radius;
  r.extent = generatorLengths + (std::abs(oneSided[0]) + std::abs(oneSided[1])) / 2.0 + r.radius;
  for (double& a : normals) a = std::remainder(a, 2.0 * kPi);
  std::sort(normals.begin(), normals.end());
  for (std::size_t i = 0; i < normals.size(); ++i) {
    const double next = i + 1 < normals.size() ? normals[i + 1] : normals[0] + 2.0 * kPi;
    const Cd u = std::polar(1.0, (normals[i] + next) / 2.0);
    Cd v = centre;
    for (const Cd g : generators) v += (g.real() * u.real() + g.imag() * u.imag() > 0.0) ? g : -g;
    r.vertices.push_back(v);
  }
  if (r.vertices.empty()) r.vertices.push_back(centre);
  return r;
}

/// Distance of the origin from the polygon (0 inside), its vertices counter-clockwise.
double originDistance(const std::vector<Cd>& polygon) {
  double nearest = std::abs(polygon[0]);
  bool inside = polygon.size() >= 3;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Cd a = polygon[i];
    const Cd b = polygon[(i + 1) % polygon.size()];
    const Cd e = b - a;
    const double cross = e.real() * -a.imag() - e.imag() * -a.real();
    if (cross < 0.0) inside = false;
    const double len2 = std::norm(e);
    const double t = len2 > 0.0
                         ? std::clamp(-(a.real() * e.real() + a.imag() * e.imag()) / len2, 0.0, 1.0)
                         : 0.0;
    nearest = std::min(nearest, std::abs(a + t * e));
  }
  return inside ? 0.0 : nearest;
}

/// The first bound that a point of the region exceeds beyond the tolerances, or "".
std::string firstMiss(const Case& c, const PointEvaluation& p) {
  const ExactRegion region = exactRegion(c, p);
  const bool exact = c.options.exactBounds;
  const double rounding = 1e-6 * (std::abs(region.value) + region.extent);
  const double tau = exact ? 0.0 : 1e-3 * region.size;
  const double decimals = exact ? 0.0 : 5e-8;
  const double slack = rounding + tau + decimals;
  const double phaseTolerance = exact ? 0.0 : tau / std::abs(region.value) + decimals;
  const RectangularBounds& rect = p.rectangular;
  const PolarBounds& polar = p.polar;
  const bool wholeTurn = polar.lowerPhase <= 0.0F && polar.upperPhase >= 2.0 * kPi;
  std::ostringstream miss;
  miss.precision(9);

  const auto check = [&](Cd w, const char* where) {
    if (w.real() < rect.lowerReal - slack || w.real() > rect.upperReal + slack) {
      miss << where << " " << w << ": real part outside " << rect.lowerReal << " "
           << rect.upperReal;
    } else if (w.imag() < rect.lowerImaginary - slack || w.imag() > rect.upperImaginary + slack) {
      miss << where << " " << w << ": imaginary part outside " << rect.lowerImaginary << " "
           << rect.upperImaginary;
    } else if (std::abs(w) > polar.upperMagnitude + slack) {
      miss << where << " " << w << ": magnitude " << std::abs(w) << " above "
           << polar.upperMagnitude;
    } else if (!wholeTurn && std::abs(w) > 2.0 * slack) {
      const double angleSlack = phaseTolerance + slack / std::abs(w);
      bool inRange = false;
      for (int k = -2; k <= 2; ++k) {
        const double a = std::arg(w) + 2.0 * kPi * k;
        inRange =
            inRange || (a >= polar.lowerPhase - angleSlack && a <= polar.upperPhase + angleSlack);
      }
      if (!inRange) {
        miss << where << " " << w << ": phase " << std::arg(w) << " outside " << polar.lowerPhase
             << " " << polar.upperPhase;
      }
    }
    return miss.tellp() == 0;
  };

  const double r = region.radius;
  for (const Cd v : region.vertices) {
    const double m = std::abs(v);
    const Cd outward = m > 0.0 ? v / m : Cd(1.0, 0.0);
    if (!check(v + r * outward, "farthest") || !check(v - r * outward, "nearest") ||
        !check(v + r, "right") || !check(v - r, "left") || !check(v + Cd(0, r), "top") ||
        !check(v - Cd(0, r), "bottom")) {
      return miss.str();
    }
    if (m > r) {
      const double touch = std::sqrt(m * m - r * r);
      const double turn = std::asin(r / m);
      for (const double side : {-1.0, 1.0}) {
        if (!check(std::polar(touch, std::arg(v) + side * turn), "tangent")) return miss.str();
      }
    }
  }
  const double nearest = std::max(0.0, originDistance(region.vertices) - r);
  if (polar.lowerMagnitude > nearest + slack) {
    miss << "lower magnitude " << polar.lowerMagnitude << " above the region's distance "
         << nearest;
  }
  return miss.str();
}

bool isFinite(PointEvaluation& p) {
  for (const Complex* z : p.resultSensitivities.members()) {
    if (!std::isfinite(z->re) || !std::isfinite(z->im)) return false;
  }
  return std::isfinite(p.resultValue.re) && std::isfinite(p.resultValue.im);
}

/// Evaluates `perKind` points of every kind in both result modes; returns the number checked
/// and reports every point whose bounds miss its region.
int checkAll(bool exactBounds, int perKind) {
  CaseMaker maker(exactBounds ? 20261221U : 20261220U);
  int checked = 0;
  int failing = 0;
  std::vector<std::string> misses;
  for (const int mode : {0, 1}) {
    for (const Kind kind : kKinds) {
      for (int i = 0; i < perKind; ++i) {
        Case c = maker.make(kind, mode);
        c.options.exactBounds = exactBounds;
        PointEvaluation p = evaluatePoint(c.readings, c.halfWidths, c.settings, c.options);
        if (!isFinite(p)) continue;
        ++checked;
        const std::string miss = firstMiss(c, p);
        if (!miss.empty() && ++failing <= 10) {
          std::ostringstream report;
          report << "mode " << mode << " kind " << static_cast<int>(kind) << " case " << i
                 << " value " << toCd(p.resultValue) << ": " << miss;
          misses.push_back(report.str());
        }
      }
    }
  }
  for (const std::string& miss : misses) ADD_FAILURE() << miss;
  EXPECT_EQ(failing, 0) << "of " << checked << " points";
  return checked;
}

TEST(BoundsHold, EveryPointOfTheRegionWithinTheMendedBounds) {
  EXPECT_GT(checkAll(false, 300), 3000);
}

TEST(BoundsHold, EveryPointOfTheRegionWithinTheExactBounds) {
  EXPECT_GT(checkAll(true, 300), 3000);
}

}  // namespace
}  // namespace solbound
