#pragma once
// Helpers for the region tests: exact comparison of vertex lists, the region of one point from
// the real operation, and realistic sensitivity coefficients from a one-port
// short-open-load correction worked out in double precision.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <vector>

#include "common/regionPolygon.hpp"
#include "common/runSettings.hpp"
#include "common/sensitivitySet.hpp"
#include "region/pointRegion.hpp"
#include "testSupport.hpp"

namespace solbound::test {

inline bool sameBits(Complex a, Complex b) {
  return bitsOf(a.re) == bitsOf(b.re) && bitsOf(a.im) == bitsOf(b.im);
}

inline ::testing::AssertionResult verticesAre(const RegionPolygon& polygon, int count,
                                              const std::vector<Complex>& expected) {
  if (count != static_cast<int>(expected.size())) {
    return ::testing::AssertionFailure() << "count " << count << ", expected " << expected.size();
  }
  for (int i = 1; i <= count; ++i) {
    const Complex e = expected[static_cast<std::size_t>(i) - 1];
    if (!sameBits(polygon[i], e)) {
      return ::testing::AssertionFailure() << "vertex " << i << " is " << polygon[i].re << " "
                                           << polygon[i].im << ", expected " << e.re << " " << e.im;
    }
  }
  return ::testing::AssertionSuccess();
}

inline RegionPolygon polygonOf(const std::vector<Complex>& vertices) {
  RegionPolygon polygon{};
  for (std::size_t i = 0; i < vertices.size(); ++i) polygon[static_cast<int>(i) + 1] = vertices[i];
  return polygon;
}

/// Vertices 1..count as a list sorted by their bits, for comparing vertex sets.
inline std::vector<std::uint64_t> vertexSet(const RegionPolygon& polygon, int count) {
  std::vector<std::uint64_t> set;
  for (int i = 1; i <= count; ++i) {
    set.push_back((std::uint64_t{bitsOf(polygon[i].re)} << 32) | bitsOf(polygon[i].im));
  }
  std::sort(set.begin(), set.end());
  return set;
}

/// Vertices 1..count of `vertices`.
inline Polygon counted(const RegionPolygon& vertices, int count) {
  Polygon polygon;
  polygon.count = count;
  for (int i = 1; i <= count && i <= kMaxPolygonVertices; ++i) polygon.vertex[i] = vertices[i];
  return polygon;
}

/// What the region of one point is built from.
struct RegionInputs {
  SensitivitySet coefficients;
  PointHalfWidths halfWidths;
  RunSettings settings = [] {
    RunSettings s;
    s.shortPhaseHalfWidthDeg = 0.766F;
    s.openPhaseHalfWidthDeg = 1.45F;
    s.shortMagnitudeDeviation = 0.0132F;
    s.openMagnitudeDeviation = 0.0145F;
    s.loadReflectionRadius = 0.028F;
    return s;
  }();
  MagnitudeSide side = MagnitudeSide::kPassive;
  Complex resultValue;
};

/// The region of one point from the real operation, and its corners ordered around the origin
/// (the same region built on a result value of 0).
struct RegionRun {
  PointRegion region;
  RegionPolygon sorted{};
  int countBeforeWidening = 0;
  int vertexCount = 0;
  int afterSegments = 0;
  int afterShort = 0;
  int afterOpen = 0;
};

inline RegionRun runRegion(const RegionInputs& in) {
  RegionRun run;
  const Contributions contributions =
      pairContributions(in.coefficients, in.halfWidths, in.settings, in.side);
  run.region = buildPointRegion(contributions, in.resultValue);
  run.sorted = buildPointRegion(contributions, Complex{}).corners.vertex;
  run.countBeforeWidening = run.region.corners.count;
  run.vertexCount = run.region.widened.count;
  run.afterSegments = run.region.stepCounts.segments;
  run.afterShort = run.region.stepCounts.withShort;
  run.afterOpen = run.region.stepCounts.withOpen;
  return run;
}

/// Sensitivity coefficients of a short-open-load correction of random, well-behaved readings,
/// by central differences of the corrected value in double precision, and typical bounds.
inline RegionInputs realisticInputs(std::mt19937& random) {
  using C = std::complex<double>;
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double pi = 3.14159265358979323846;
  auto polar = [](double magnitude, double angle) { return std::polar(magnitude, angle); };
  auto reading = [&](double lo, double hi) {
    return polar(lo + (hi - lo) * unit(random), 2.0 * pi * unit(random));
  };
  // Error terms of a plausible analyser, then the raw readings they produce.
  const C directivity = reading(0.01, 0.1);
  const C sourceMatch = reading(0.01, 0.2);
  const C tracking = reading(0.3, 1.0);
  auto raw = [&](C gamma) { return directivity + tracking * gamma / (1.0 - sourceMatch * gamma); };
  const C device = reading(0.05, 0.9);
  std::array<C, 4> readings = {raw(device), raw(C(-1.0)), raw(C(0.0)), raw(C(1.0))};
  std::array<C, 3> standards = {C(-1.0), C(0.0), C(1.0)};  // short, load, open

  // The corrected value keeps the cross ratio of device, short, open and load readings.
  auto corrected = [](const std::array<C, 4>& m, const std::array<C, 3>& std3) {
    const C& mm = m[0];
    const C& ms = m[1];
    const C& ml = m[2];
    const C& mo = m[3];
    const C& s = std3[0];
    const C& l = std3[1];
    const C& o = std3[2];
    const C k = ((mm - mo) * (ms - ml)) / ((mm - ml) * (ms - mo));
    return (o * (s - l) - k * l * (s - o)) / ((s - l) - k * (s - o));
  };
  const double h = 1e-6;
  auto toComplex = [](C z) {
    return Complex{static_cast<float>(z.real()), static_cast<float>(z.imag())};
  };
  auto perReading = [&](int which, C factorUp, C factorDown, double step) {
    auto up = readings;
    auto down = readings;
    up[static_cast<std::size_t>(which)] *= factorUp;
    down[static_cast<std::size_t>(which)] *= factorDown;
    return toComplex((corrected(up, standards) - corrected(down, standards)) / (2.0 * step));
  };
  auto perStandard = [&](int which, auto change) {
    auto up = standards;
    auto down = standards;
    up[static_cast<std::size_t>(which)] = change(up[static_cast<std::size_t>(which)], h);
    down[static_cast<std::size_t>(which)] = change(down[static_cast<std::size_t>(which)], -h);
    return toComplex((corrected(readings, up) - corrected(readings, down)) / (2.0 * h));
  };
  const double dbStep = std::pow(10.0, h / 20.0);
  const C phaseUp = polar(1.0, h);
  const C phaseDown = polar(1.0, -h);
  RegionInputs in;
  SensitivitySet& c = in.coefficients;
  // Readings in the order device, short, load, open.
  c.perDeviceDb = perReading(0, dbStep, 1.0 / dbStep, h);
  c.perShortDb = perReading(1, dbStep, 1.0 / dbStep, h);
  c.perLoadDb = perReading(2, dbStep, 1.0 / dbStep, h);
  c.perOpenDb = perReading(3, dbStep, 1.0 / dbStep, h);
  c.perDevicePhase = perReading(0, phaseUp, phaseDown, h);
  c.perShortPhase = perReading(1, phaseUp, phaseDown, h);
  c.perLoadPhase = perReading(2, phaseUp, phaseDown, h);
  c.perOpenPhase = perReading(3, phaseUp, phaseDown, h);
  auto rotate = [](C z, double d) { return z * std::polar(1.0, d); };
  auto lengthen = [](C z, double d) { return z * ((std::abs(z) + d) / std::abs(z)); };
  auto shift = [](C z, double d) { return z + d; };
  c.perShortStandardPhase = perStandard(0, rotate);
  c.perOpenStandardPhase = perStandard(2, rotate);
  c.perShortStandardMagnitude = perStandard(0, lengthen);
  c.perLoadStandardReflection = perStandard(1, shift);
  c.perOpenStandardMagnitude = perStandard(2, lengthen);
  // Display resolution of values such as -1.2668E+1 dB and 6.6289E+0 degrees.
  const float factor = 5e-5F * static_cast<float>(1 + (random() % 20));
  in.halfWidths = {.shortDb = factor,
                   .openDb = factor,
                   .loadDb = 10 * factor,
                   .deviceDb = 10 * factor,
                   .shortDeg = 100 * factor,
                   .openDeg = 10 * factor,
                   .loadDeg = 100 * factor,
                   .deviceDeg = factor};
  in.resultValue = toComplex(device);
  return in;
}

}  // namespace solbound::test

namespace solbound::test {

/// The ten two-sided segment vectors of the region.
inline std::array<Complex, 10> segmentVectors(const RegionInputs& in) {
  return pairContributions(in.coefficients, in.halfWidths, in.settings, in.side).twoSided;
}

/// Vertices of the sum of the segments [-g, g] in exact-enough double arithmetic: the edges are
/// the generators sorted by angle (within the upper half-plane), twice each, and their negations.
/// Zero generators are left out and parallel ones merge into one edge.
inline std::vector<std::complex<double>> zonotopeVertices(const std::vector<Complex>& generators) {
  using C = std::complex<double>;
  std::vector<std::pair<double, C>> up;
  for (const Complex g : generators) {
    if (g.re == 0 && g.im == 0) continue;
    C z(g.re, g.im);
    double angle = std::arg(z);
    if (angle < 0 || angle >= 3.14159265358979323846) {
      z = -z;
      angle = std::arg(z);
    }
    up.emplace_back(angle, z);
  }
  std::sort(up.begin(), up.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<C> edges;
  for (const auto& [angle, z] : up) {
    if (!edges.empty() && std::abs(std::arg(edges.back()) - angle) < 1e-12) {
      edges.back() += z;
    } else {
      edges.push_back(z);
    }
  }
  if (edges.empty()) return {C(0, 0)};
  C vertex(0, 0);
  for (const C& e : edges) vertex -= e;
  std::vector<C> vertices;
  for (const C& e : edges) {
    vertices.push_back(vertex);
    vertex += 2.0 * e;
  }
  for (std::size_t i = 0, n = vertices.size(); i < n; ++i) vertices.push_back(-vertices[i]);
  return vertices;
}

/// Whether vertices 1..count and `expected` are the same set of points within `tolerance`,
/// repeated points counted once.
inline ::testing::AssertionResult samePointSet(const RegionPolygon& polygon, int count,
                                               const std::vector<std::complex<double>>& expected,
                                               double tolerance) {
  auto near = [&](std::complex<double> a, Complex b) {
    return std::abs(a - std::complex<double>(b.re, b.im)) <= tolerance;
  };
  for (int i = 1; i <= count; ++i) {
    if (std::none_of(expected.begin(), expected.end(),
                     [&](std::complex<double> e) { return near(e, polygon[i]); })) {
      return ::testing::AssertionFailure() << "vertex " << i << " (" << polygon[i].re << ", "
                                           << polygon[i].im << ") is no vertex of the sum";
    }
  }
  for (const auto& e : expected) {
    bool found = false;
    for (int i = 1; i <= count && !found; ++i) found = near(e, polygon[i]);
    if (!found) {
      return ::testing::AssertionFailure()
             << "vertex (" << e.real() << ", " << e.imag() << ") of the sum is missing";
    }
  }
  return ::testing::AssertionSuccess();
}

inline double scaleOf(const std::vector<Complex>& generators) {
  double scale = 0;
  for (const Complex g : generators) scale += std::abs(double(g.re)) + std::abs(double(g.im));
  return scale;
}

}  // namespace solbound::test
