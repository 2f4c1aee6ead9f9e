// The check of the regions by random draws through the exact error model, one point at a time
// and over a sweep shared among threads.

#include "library/drawCheck.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <thread>
#include <vector>

#include "common/evaluationOptions.hpp"
#include "evaluation/exactModel.hpp"
#include "library/internalConversions.hpp"

namespace solbound::api {

// The state advances only by the constant; the mixing works on a copy. Unsigned arithmetic wraps
// modulo 2^64, which the method relies on. Changing a constant or a shift changes every draw that
// a given seed yields.
std::uint64_t DrawStream::next() {
  state_ += 0x9e3779b97f4a7c15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// The multiplier is odd, so different indices give different products modulo 2^64, and one step of
// the stream then scatters neighbouring indices. Index 0 leaves the seed as it is before that
// step.
std::uint64_t pointSeed(std::uint64_t seed, std::uint64_t index) {
  DrawStream stream(seed ^ (index * 0xd1b54a32d192ed03ULL));
  return stream.next();
}

// One walk round the corners does both the side test and the search for the nearest edge. The side
// test needs a convex polygon with counter-clockwise corners. For the unit square with disc radius
// 0.1, the point (1.05, 0.5) is 0.05 from the right edge and gives -0.05, while (1.5, 0.5) gives
// 0.4. A region without corners gives NaN, which checkPointByDraws carries into its result.
double distanceBeyondRegion(const Region& region, double re, double im) {
  const int n = std::clamp(region.cornerCount, 0, kMaxCorners);
  if (n == 0) return std::numeric_limits<double>::quiet_NaN();
  // One or two corners enclose no area, so only the distance to the point or segment counts.
  bool inside = n >= 3;
  double nearest = std::numeric_limits<double>::infinity();
  for (int k = 0; k < n; ++k) {
    const ComplexValue a = region.corners[static_cast<std::size_t>(k)];
    const ComplexValue b = region.corners[static_cast<std::size_t>(k + 1 < n ? k + 1 : 0)];
    const double ax = a.re;
    const double ay = a.im;
    const double ex = double(b.re) - ax;
    const double ey = double(b.im) - ay;
    const double px = re - ax;
    const double py = im - ay;
    if (ex * py - ey * px < 0.0) inside = false;  // to the right of a counter-clockwise edge
    const double length2 = ex * ex + ey * ey;
    // t is the place along the edge closest to the point, 0 at its start and 1 at its end. A
    // zero-length edge takes t = 0, which measures to the corner and avoids dividing by zero.
    const double t = length2 > 0.0 ? std::clamp((px * ex + py * ey) / length2, 0.0, 1.0) : 0.0;
    nearest = std::min(nearest, std::hypot(px - t * ex, py - t * ey));
  }
  return (inside ? 0.0 : nearest) - double(region.discRadius);
}

// The ellipse is centred on the value plus the mean offset. With variances 4 and 1, covariance 0
// and k = 2, the test becomes dx^2 + 4 dy^2 <= 16, an ellipse with half-axes 4 and 2. A NaN in the
// point or the estimate makes the comparison false.
bool insideEllipse(const StatisticalEstimate& estimate, ComplexValue value, double k, double re,
                   double im) {
  const double dx = re - (double(value.re) + double(estimate.meanOffset.re));
  const double dy = im - (double(value.im) + double(estimate.meanOffset.im));
  const double vr = estimate.varianceReal;
  const double vi = estimate.varianceImaginary;
  const double c = estimate.covariance;
  // (d^T C^-1 d <= k^2) times det C, which needs no inverse and holds for a flat ellipse too.
  const double determinant = vr * vi - c * c;
  return vi * dx * dx - 2.0 * c * dx * dy + vr * dy * dy <= k * k * determinant;
}

namespace {

using Exact = std::complex<double>;

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// Turns dB into the natural logarithm of a magnitude, so that std::exp can apply a dB shift and a
// phase shift together: 20 dB gives ln 10, a factor of 10.
constexpr double kNepersPerDb = std::numbers::ln10 / 20.0;

/// Uniform in [-halfWidth, halfWidth].
double twoSided(DrawStream& stream, double halfWidth) {
  return halfWidth * (2.0 * stream.uniform() - 1.0);
}

/// A reading moved by a draw of its dB and degree values within their half-widths.
Exact drawReading(DrawStream& stream, ComplexValue reading, float halfWidthDb, float halfWidthDeg) {
  // The two draws are separate statements because the order in which function arguments are
  // evaluated is not fixed, and a swap would change the results for a seed.
  const double db = twoSided(stream, halfWidthDb);
  const double deg = twoSided(stream, halfWidthDeg);
  return Exact(reading.re, reading.im) *
         std::exp(Exact(db * kNepersPerDb, deg * kRadiansPerDegree));
}

/// A standard of nominal reflection `nominal` (-1 or 1), its magnitude moved over its one-sided
/// deviation and its phase within its half-width.
Exact drawStandard(DrawStream& stream, double nominal, MagnitudeSide side, float deviation,
                   float halfWidthDeg) {
  const double magnitude = standardMagnitude(side, double(deviation), stream.uniform());
  return std::polar(nominal * magnitude, twoSided(stream, halfWidthDeg) * kRadiansPerDegree);
}

/// The load's reflection uniform in its disc.
Exact drawLoad(DrawStream& stream, float radius) {
  // The area within a radius grows with its square, so the square root spreads the draws evenly
  // over the disc: a uniform 0.25 gives half the radius.
  const double r = double(radius) * std::sqrt(stream.uniform());
  return std::polar(r, 2.0 * std::numbers::pi * stream.uniform());
}

}  // namespace

DrawCheck checkPointByDraws(const EvaluationSettings& settings, const Readings& readings,
                            const ResolutionHalfWidths& halfWidths, std::uint64_t draws,
                            std::uint64_t seed, double coverage) noexcept {
  // The nominal point is evaluated once, and every draw is held against this same region and
  // ellipse.
  const PointResult point = evaluatePoint(settings, readings, halfWidths);
  const double k = coverageFactor(coverage);
  const MagnitudeSide side = toEvaluationOptions(settings).magnitudeSide();
  const StandardBounds& b = settings.bounds;
  const int mode = static_cast<int>(settings.mode);
  DrawStream stream(seed);
  DrawCheck check;
  check.draws = draws;
  for (std::uint64_t d = 0; d < draws; ++d) {
    // Drawn in this order: the stream gives the same draws for a seed as it always has.
    const Exact shortDrawn =
        drawReading(stream, readings.shortReading, halfWidths.shortDb, halfWidths.shortDeg);
    const Exact loadDrawn =
        drawReading(stream, readings.loadReading, halfWidths.loadDb, halfWidths.loadDeg);
    const Exact openDrawn =
        drawReading(stream, readings.openReading, halfWidths.openDb, halfWidths.openDeg);
    // The members follow their declaration order, but the stream is used in the order short, load,
    // open, device, which is why three readings are drawn beforehand.
    const ExactReadings drawn{
        .shortReading = shortDrawn,
        .openReading = openDrawn,
        .loadReading = loadDrawn,
        .deviceReading =
            drawReading(stream, readings.deviceReading, halfWidths.deviceDb, halfWidths.deviceDeg)};
    StandardReflections standards;
    standards.shortStandard =
        drawStandard(stream, -1.0, side, b.shortMagnitudeDeviation, b.shortPhaseHalfWidthDeg);
    standards.openStandard =
        drawStandard(stream, 1.0, side, b.openMagnitudeDeviation, b.openPhaseHalfWidthDeg);
    standards.loadStandard = drawLoad(stream, b.loadReflectionRadius);
    const Exact z = exactCorrectedValue(drawn, standards, mode);
    const double beyond = distanceBeyondRegion(point.region, z.real(), z.imag());
    // A NaN distance fails this comparison and is not counted as inside. Once largestExcess is
    // NaN, the guard in the else branch keeps later draws from replacing it.
    if (beyond <= 0.0) {
      ++check.insideRegion;
    } else if (!std::isnan(check.largestExcess)) {
      check.largestExcess = std::max(check.largestExcess, beyond);
    }
    if (std::isnan(beyond)) check.largestExcess = beyond;
    if (insideEllipse(point.statistical, point.resultValue, k, z.real(), z.imag()))
      ++check.insideEllipse;
  }
  return check;
}

std::size_t checkSweepByDraws(const EvaluationSettings& settings,
                              std::span<const Readings> readings,
                              std::span<const ResolutionHalfWidths> halfWidths,
                              const DrawCheckSettings& check,
                              std::span<DrawCheck> results) noexcept {
  // The shortest span sets the count; results beyond it are left untouched.
  const std::size_t n = std::min({readings.size(), halfWidths.size(), results.size()});
  // Each thread takes every stride-th point: with 10 points and 4 threads, thread 1 checks points
  // 1, 5 and 9. No two threads write the same result, so no lock is needed.
  const auto checkFrom = [&](std::size_t first, std::size_t stride) {
    for (std::size_t i = first; i < n; i += stride) {
      results[i] = checkPointByDraws(settings, readings[i], halfWidths[i], check.draws,
                                     pointSeed(check.seed, i), check.coverage);
    }
  };
  // hardware_concurrency may return 0. The thread count must be at least 1 even for an empty
  // sweep, since it is also the stride of the loop.
  const unsigned machine = std::max(1U, std::thread::hardware_concurrency());
  const std::size_t threads = std::min<std::size_t>(check.threads == 0 ? machine : check.threads,
                                                    std::max<std::size_t>(n, 1));
  std::vector<std::thread> workers;
  try {
    // Share 0 is kept for the calling thread, so workers holds the shares from 1 on. If starting
    // share 3 fails, two workers exist and the handler resumes at 3.
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(checkFrom, t, threads);
  } catch (...) {
    // No more threads to be had: the points of the threads not started are checked here.
    for (std::size_t t = workers.size() + 1; t < threads; ++t) checkFrom(t, threads);
  }
  checkFrom(0, threads);
  // The workers use this function's locals by reference, so all must finish before it returns;
  // destroying a thread that is still joinable would also end the program.
  for (std::thread& worker : workers) worker.join();
  return n;
}

}  // namespace solbound::api
