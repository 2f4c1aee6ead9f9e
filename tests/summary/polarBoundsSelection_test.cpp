// The polar bounds from the selected samples against those from all 31 samples of every edge
// and arc, bit for bit, on millions of regions: regions of the whole evaluation from random and
// degenerate readings in both result modes, widened test regions of every size and place (on the
// axes, around, through and next to the origin, across the negative real axis, with zero-length
// edges, huge and tiny), and tables of random values.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/arctangent.hpp"
#include "common/limits.hpp"
#include "evaluation/evaluatePoint.hpp"
#include "summary/computePolarBounds.hpp"
#include "summary/selectExtremeSamples.hpp"
#include "testSupport.hpp"
#include "widenedRegion.hpp"

namespace solbound {
namespace {

#ifdef SOLBOUND_SANITIZED_BUILD
constexpr long kScale = 20;  // the sanitizers make every call some ten times slower
#else
constexpr long kScale = 1;
#endif

/// Compares both ways of taking the bounds and counts the regions whose samples were selected.
class Comparison {
 public:
  void check(const PointRegion& region) {
    ++count_;
    const PolarBounds selected = computePolarBounds(region);
    const PolarBounds all = computePolarBoundsFromAllSamples(region);
    SampleSelection selection;
    const int rows = std::clamp(region.corners.count, 0, kMaxCorners);
    if (selectExtremeSamples(region.widened.vertex, region.arcs, region.edges, rows, true,
                             selection)) {
      ++selectedCount_;
    }
    if (all.lowerPhase < -kPi || all.upperPhase > kPi) {
      // A range written across the negative real axis.
      ++acrossCount_;
      const Complex v = region.resultValue;
      if (selectSamplesAcrossTheNegativeRealAxis(region.widened.vertex, region.arcs, region.edges,
                                                 rows, v, arctangent(v.im, v.re), selection)) {
        ++acrossSelected_;
      }
    }
    const float a[] = {selected.lowerMagnitude, selected.upperMagnitude, selected.lowerPhase,
                       selected.upperPhase};
    const float b[] = {all.lowerMagnitude, all.upperMagnitude, all.lowerPhase, all.upperPhase};
    for (int k = 0; k < 4; ++k) {
      if (test::bitsOf(a[k]) == test::bitsOf(b[k])) continue;
      if (mismatches_++ < 5) {
        shown_ << "\n  bound " << k << ": " << std::hexfloat << a[k] << " against " << b[k]
               << " (result " << region.resultValue.re << " " << region.resultValue.im << ", "
               << region.corners.count << " corners, radius " << region.discRadius << ")";
      }
      break;
    }
  }

  long count() const { return count_; }
  long selected() const { return selectedCount_; }
  long mismatches() const { return mismatches_; }
  long across() const { return acrossCount_; }
  long acrossSelected() const { return acrossSelected_; }
  std::string shown() const { return shown_.str(); }

 private:
  long count_ = 0;
  long selectedCount_ = 0;
  long mismatches_ = 0;
  long acrossCount_ = 0;
  long acrossSelected_ = 0;
  std::ostringstream shown_;
};

#define EXPECT_SAME_BOUNDS(comparison)                                                           \
  EXPECT_EQ((comparison).mismatches(), 0)                                                        \
      << "of " << (comparison).count() << " (" << (comparison).selected() << " selected)"        \
      << (comparison).shown();                                                                   \
  ::testing::Test::RecordProperty("selected", std::to_string((comparison).selected()) + " of " + \
                                                  std::to_string((comparison).count()));         \
  ::testing::Test::RecordProperty("across the negative real axis, selected",                     \
                                  std::to_string((comparison).acrossSelected()) + " of " +       \
                                      std::to_string((comparison).across()))

double uniform(std::mt19937_64& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}
double logUniform(std::mt19937_64& random, double low, double high) {
  return std::exp(uniform(random, std::log(low), std::log(high)));
}
template <typename T, std::size_t N>
T pick(std::mt19937_64& random, const T (&table)[N]) {
  return table[random() % N];
}
Complex polar(double magnitude, double phase) {
  return {rnd(magnitude * std::cos(phase)), rnd(magnitude * std::sin(phase))};
}

// ---------------------------------------------------------------------------------------------
// Regions of the whole evaluation.

/// A reading near `nominal` or, now and then, a degenerate one.
Complex reading(std::mt19937_64& random, Complex nominal) {
  switch (random() % 16) {
    case 0:
      return {0.0F, 0.0F};
    case 1:
      return nominal;
    case 2:
      return polar(logUniform(random, 1e-6, 1e3), uniform(random, -4.0, 4.0));
    default:
      break;
  }
  const double spread = logUniform(random, 1e-4, 0.5);
  return {rnd(nominal.re + spread * uniform(random, -1.0, 1.0)),
          rnd(nominal.im + spread * uniform(random, -1.0, 1.0))};
}

RunSettings settings(std::mt19937_64& random, int mode) {
  const float bounds[] = {0.01F, 0.02F, 0.0F, 0.1F, 1.0e-6F, 0.5F, 2.0F};
  const float degrees[] = {1.0F, 0.0F, 0.1F, 5.0F, 45.0F, 180.0F};
  RunSettings s;
  s.resultMode = mode;
  s.pointCount = 1;
  s.shortMagnitudeDeviation = pick(random, bounds);
  s.loadReflectionRadius = random() % 4 == 0 ? rnd(logUniform(random, 1e-7, 1.0)) : 0.02F;
  s.openMagnitudeDeviation = pick(random, bounds);
  s.shortPhaseHalfWidthDeg = pick(random, degrees);
  s.openPhaseHalfWidthDeg = pick(random, degrees);
  s.resolutionFactor = 1.0F;
  return s;
}

PointHalfWidths halfWidths(std::mt19937_64& random) {
  auto one = [&] { return random() % 8 == 0 ? 0.0F : rnd(5e-5 * std::pow(10.0, random() % 5)); };
  return {one(), one(), one(), one(), one(), one(), one(), one()};
}

/// A device anywhere on or within the unit circle, with good error terms.
Complex anyDevice(std::mt19937_64& random) {
  return random() % 4 == 0
             ? polar(uniform(random, 0.9, 1.0), uniform(random, -4, 4))
             : polar(std::sqrt(uniform(random, 0.0, 1.0)), uniform(random, -4.0, 4.0));
}

template <typename Device>
Comparison compareEvaluatedPoints(int mode, long points, std::uint64_t seed, Device device) {
  std::mt19937_64 random(seed);
  Comparison comparison;
  for (long i = 0; i < points; ++i) {
    const RunSettings s = settings(random, mode);
    EvaluationOptions options;
    options.legacyMagnitudeSide = random() % 2 == 0;
    // Error terms near an ideal analyser.
    const Complex shortReading = reading(random, {-1.0F, 0.0F});
    const Complex loadReading = reading(random, {0.0F, 0.0F});
    const Complex openReading = reading(random, {1.0F, 0.0F});
    const PointReadings r{.shortReading = shortReading,
                          .openReading = openReading,
                          .loadReading = loadReading,
                          .deviceReading = reading(random, device(random))};
    comparison.check(evaluatePoint(r, halfWidths(random), s, options).region);
  }
  return comparison;
}

void checkEvaluatedPoints(int mode, long points, std::uint64_t seed) {
  const Comparison comparison = compareEvaluatedPoints(mode, points, seed, anyDevice);
  EXPECT_GT(comparison.selected(), comparison.count() / 2);
  EXPECT_SAME_BOUNDS(comparison);
}

TEST(PolarBoundsSelection, EqualsAllSamplesOnEvaluatedReflectionPoints) {
  checkEvaluatedPoints(0, 150'000 / kScale, 17U);
}

TEST(PolarBoundsSelection, EqualsAllSamplesOnEvaluatedImpedancePoints) {
  checkEvaluatedPoints(1, 150'000 / kScale, 1717U);
}

// Points whose region lies on or across the negative real axis: reflections of phase near pi,
// and impedances of negative real part (reflections beyond the unit circle near the real axis).
TEST(PolarBoundsSelection, EqualsAllSamplesOnEvaluatedPointsAcrossTheNegativeRealAxis) {
  const double pi = std::acos(-1.0);
  const Comparison reflections =
      compareEvaluatedPoints(0, 100'000 / kScale, 170U, [&](std::mt19937_64& random) {
        return polar(uniform(random, 0.02, 1.0),
                     pi + logUniform(random, 1e-6, 0.5) * (random() % 2 == 0 ? 1.0 : -1.0));
      });
  EXPECT_SAME_BOUNDS(reflections);
  EXPECT_GT(reflections.across(), reflections.count() / 4);
  EXPECT_GT(reflections.acrossSelected(), reflections.across() * 3 / 4);
  const Comparison impedances =
      compareEvaluatedPoints(1, 100'000 / kScale, 171U, [&](std::mt19937_64& random) {
        return polar(logUniform(random, 1.01, 5.0),
                     (random() % 2 == 0 ? 0.0 : pi) + uniform(random, -0.3, 0.3));
      });
  EXPECT_SAME_BOUNDS(impedances);
  EXPECT_GT(impedances.across(), impedances.count() / 10);
  EXPECT_GT(impedances.acrossSelected(), impedances.across() / 2);
}

// ---------------------------------------------------------------------------------------------
// Widened test regions.

/// A centrally symmetric convex polygon (the shape of the sum of segments) of 2 m corners around
/// the origin, m from 1 to 12, counter-clockwise, its generators of length up to `size`.
std::vector<Complex> zonotope(std::mt19937_64& random, int m, double size) {
  std::vector<double> angles;
  for (int k = 0; k < m; ++k) angles.push_back(uniform(random, 0.0, std::acos(-1.0)));
  std::sort(angles.begin(), angles.end());
  std::vector<std::array<double, 2>> g;
  double sx = 0.0;
  double sy = 0.0;
  for (const double a : angles) {
    const double length = size * uniform(random, 0.05, 1.0);
    g.push_back({length * std::cos(a), length * std::sin(a)});
    sx += g.back()[0];
    sy += g.back()[1];
  }
  std::vector<Complex> corners;
  double x = -0.5 * sx;  // the lowest corner, then every generator forward, then backward
  double y = -0.5 * sy;
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& v : g) {
      corners.push_back({rnd(x), rnd(y)});
      x += pass == 0 ? v[0] : -v[0];
      y += pass == 0 ? v[1] : -v[1];
    }
  }
  // Counter-clockwise from the lowest corner: the generators by increasing angle, in [0, pi).
  return corners;
}

test::WidenedRegion randomRegion(std::mt19937_64& random) {
  // Where the region lies: anywhere, on an axis, at the origin, next to it.
  const double phases[] = {0.0, std::acos(-1.0) / 2, std::acos(-1.0), -std::acos(-1.0) / 2};
  const double distance = random() % 8 == 0 ? 0.0 : logUniform(random, 1e-7, 1e4);
  double phase = uniform(random, -4.0, 4.0);
  if (random() % 6 == 0) phase = pick(random, phases);
  Complex value = polar(distance, phase);
  if (random() % 10 == 0) value.im = -0.0F;
  const double size =
      distance == 0.0 ? logUniform(random, 1e-7, 1e2) : distance * logUniform(random, 1e-6, 3.0);
  std::vector<Complex> corners;
  const int m = 1 + static_cast<int>(random() % (random() % 3 == 0 ? 12 : 4));
  for (const Complex c : zonotope(random, m, size)) {
    corners.push_back({rnd(double(c.re) + value.re), rnd(double(c.im) + value.im)});
  }
  if (random() % 8 == 0) {
    // Moved so that a corner or a point of an edge lies on or next to the origin.
    const std::size_t k = random() % corners.size();
    const Complex a = corners[k];
    const Complex b = corners[(k + 1) % corners.size()];
    const double s = random() % 2 == 0 ? 0.0 : uniform(random, 0.0, 1.0);
    const double off = random() % 3 == 0 ? 0.0 : logUniform(random, 1e-9, 1e-6);
    const double px = a.re + s * (double(b.re) - a.re) + off;
    const double py = a.im + s * (double(b.im) - a.im);
    for (Complex& c : corners) c = {rnd(c.re - px), rnd(c.im - py)};
    value = {rnd(value.re - px), rnd(value.im - py)};
  }
  if (random() % 10 == 0 && corners.size() > 2) {
    corners.insert(corners.begin() + 1, corners[1]);  // a zero-length edge
  }
  if (corners.size() > kMaxCorners) corners.resize(kMaxCorners);
  const double radius = random() % 6 == 0 ? 0.0 : size * logUniform(random, 1e-5, 3.0);
  return test::widen(value, corners, rnd(radius));
}

void checkWidenedRegions(long regions, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Comparison comparison;
  for (long i = 0; i < regions; ++i) comparison.check(randomRegion(random));
  EXPECT_GT(comparison.selected(), comparison.count() / 3);
  EXPECT_SAME_BOUNDS(comparison);
}

TEST(PolarBoundsSelection, EqualsAllSamplesOnWidenedRegions) {
  checkWidenedRegions(450'000 / kScale, 31U);
}

TEST(PolarBoundsSelection, EqualsAllSamplesOnMoreWidenedRegions) {
  checkWidenedRegions(450'000 / kScale, 3131U);
}

/// A region around a value next to or on the negative real axis, up to about its own distance
/// from the origin in size; now and then moved so that a corner lies on the axis (either zero),
/// with a zero-length edge, no widening or a widening that reaches the axis.
test::WidenedRegion regionAcrossTheNegativeRealAxis(std::mt19937_64& random) {
  const double pi = std::acos(-1.0);
  const double distance = logUniform(random, 1e-5, 1e3);
  const double phase =
      random() % 8 == 0 ? pi : pi + logUniform(random, 1e-7, 0.6) * (random() % 2 == 0 ? 1 : -1);
  Complex value = polar(distance, phase);
  if (random() % 8 == 0) value.im = random() % 2 == 0 ? 0.0F : -0.0F;
  const double size = distance * logUniform(random, 1e-5, 1.2);
  std::vector<Complex> corners;
  const int m = 1 + static_cast<int>(random() % (random() % 3 == 0 ? 12 : 4));
  for (const Complex c : zonotope(random, m, size)) {
    corners.push_back({rnd(double(c.re) + value.re), rnd(double(c.im) + value.im)});
  }
  if (random() % 4 == 0) {
    // A corner moved onto the real axis.
    const float shift = corners[random() % corners.size()].im;
    for (Complex& c : corners) c.im = rnd(double(c.im) - shift);
    value.im = rnd(double(value.im) - shift);
    if (random() % 2 == 0) {
      for (Complex& c : corners) c.im = c.im == 0.0F ? -0.0F : c.im;
    }
  }
  if (random() % 10 == 0 && corners.size() > 2) {
    corners.insert(corners.begin() + 1, corners[1]);  // a zero-length edge
  }
  if (corners.size() > kMaxCorners) corners.resize(kMaxCorners);
  double radius = 0.0;
  switch (random() % 5) {
    case 0:
      break;
    case 1:  // about as far as the value lies from the axis
      radius = std::fabs(double(value.im)) * uniform(random, 0.5, 2.0);
      break;
    default:
      radius = size * logUniform(random, 1e-5, 1.0);
      break;
  }
  return test::widen(value, corners, rnd(radius));
}

TEST(PolarBoundsSelection, EqualsAllSamplesOnWidenedRegionsAcrossTheNegativeRealAxis) {
  std::mt19937_64 random(1717U);
  Comparison comparison;
  for (long i = 0; i < 400'000 / kScale; ++i) {
    comparison.check(regionAcrossTheNegativeRealAxis(random));
  }
  EXPECT_SAME_BOUNDS(comparison);
  EXPECT_GT(comparison.across(), comparison.count() / 4);
  EXPECT_GT(comparison.acrossSelected(), comparison.across() * 3 / 4);
}

// Regions next to and across the negative real axis, and squares around the origin moved by a
// few units in the last place, where the rules about the axis and about surrounding the origin
// decide.
TEST(PolarBoundsSelection, EqualsAllSamplesNextToTheNegativeRealAxisAndTheOrigin) {
  std::mt19937_64 random(8U);
  Comparison comparison;
  for (long i = 0; i < 200'000 / kScale; ++i) {
    const double size = logUniform(random, 1e-6, 1.0);
    const double offset = size * uniform(random, -2.0, 2.0);
    const Complex value = random() % 2 == 0
                              ? Complex{-1.0F, rnd(offset)}
                              : Complex{rnd(offset), rnd(size * uniform(random, -1, 1))};
    std::vector<Complex> corners = zonotope(random, 1 + static_cast<int>(random() % 6), size);
    for (Complex& c : corners) c = {rnd(double(c.re) + value.re), rnd(double(c.im) + value.im)};
    comparison.check(test::widen(value, corners, rnd(size * logUniform(random, 1e-4, 1.0))));
  }
  EXPECT_SAME_BOUNDS(comparison);
}

// ---------------------------------------------------------------------------------------------
// Tables of random values: vertex numbers naming any position or none, arcs of any angles and
// radii, not-a-number and infinite values, any corner count.

float randomValue(std::mt19937_64& random) {
  const float special[] = {0.0F,
                           -0.0F,
                           1.0e-7F,
                           -1.0e-7F,
                           std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(),
                           1.0e30F,
                           3.1415927F,
                           -3.1415927F};
  switch (random() % 8) {
    case 0:
      return pick(random, special);
    case 1:
      return rnd(uniform(random, -10.0, 10.0));
    default:
      return rnd(uniform(random, -1.0, 1.0));
  }
}

TEST(PolarBoundsSelection, EqualsAllSamplesOnRandomTables) {
  std::mt19937_64 random(99U);
  Comparison comparison;
  for (long i = 0; i < 150'000 / kScale; ++i) {
    PointRegion region;
    RegionPolygon& polygon = region.widened.vertex;
    RegionPolygon& corners = region.corners.vertex;
    CornerArcTable& arcs = region.arcs;
    EdgeTable& edges = region.edges;
    const int count = static_cast<int>(random() % 30) - 2;
    const bool sane = random() % 2 == 0;  // finite values of ordinary size only
    auto value = [&] { return sane ? rnd(uniform(random, -1.0, 1.0)) : randomValue(random); };
    for (int j = 1; j <= kMaxPolygonVertices; ++j) polygon[j] = {value(), value()};
    for (int j = 1; j <= kMaxCorners; ++j) {
      corners[j] = {value(), value()};
      edges[j] = {static_cast<std::int32_t>(random() % 52) - 2,
                  static_cast<std::int32_t>(random() % 52) - 2};
      const float start = sane ? rnd(uniform(random, -4.0, 4.0)) : randomValue(random);
      const float sweep = sane ? rnd(uniform(random, -1.0, 1.0)) : randomValue(random);
      arcs[j] = {0.0F,
                 0.0F,
                 value(),
                 value(),
                 sane ? std::fabs(value()) : value(),
                 start,
                 rnd(double(start) + sweep)};
    }
    region.resultValue = {value(), value()};
    region.corners.count = count;
    region.widened.count = 2 * std::max(count, 0);
    region.discRadius = sane ? std::fabs(value()) : value();
    comparison.check(region);
  }
  EXPECT_SAME_BOUNDS(comparison);
}

}  // namespace
}  // namespace solbound
