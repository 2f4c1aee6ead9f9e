// The library's public interface over the program's own point evaluation; the types are
// converted in internalConversions.cpp.

#include <algorithm>
#include <cmath>
#include <limits>

#include "evaluation/evaluatePoint.hpp"
#include "evaluation/firstOrderCheck.hpp"
#include "input/readingToComplex.hpp"
#include "library/internalConversions.hpp"
#include "solbound/solbound.hpp"
#include "summary/standardUncertainty.hpp"

namespace solbound::api {

// The share at which the program warns, stated in the public header for callers.
static_assert(kFirstOrderWarningShare == solbound::kFirstOrderWarningShare);

// The settings are split in two, run settings and evaluation options, before the internal call.
// The standard uncertainty is computed from the contributions that this evaluation returns, so it
// must follow it.
PointResult evaluatePoint(const EvaluationSettings& settings, const Readings& readings,
                          const ResolutionHalfWidths& halfWidths) noexcept {
  const PointEvaluation p =
      solbound::evaluatePoint(toPointReadings(readings), toPointHalfWidths(halfWidths),
                              toRunSettings(settings), toEvaluationOptions(settings));
  return fromPointEvaluation(p, computeStandardUncertainty(p.contributions));
}

std::size_t evaluateSweep(const EvaluationSettings& settings, std::span<const Readings> readings,
                          std::span<const ResolutionHalfWidths> halfWidths,
                          std::span<PointResult> results) noexcept {
  // The shortest span sets the count: 5 readings, 5 half-widths and room for 3 results give 3.
  // Results past that count keep their old contents, and an empty span gives 0.
  const std::size_t n = std::min({readings.size(), halfWidths.size(), results.size()});
  for (std::size_t i = 0; i < n; ++i)
    results[i] = evaluatePoint(settings, readings[i], halfWidths[i]);
  return n;
}

// evaluateRigorousPoint casts the failure code by its number and copies pieces by index, so codes
// and piece limits must agree on both sides.
static_assert(int(EnclosureFailure::kNotFinite) == int(solbound::EnclosureFailure::kNotFinite) &&
              int(EnclosureFailure::kMayReachOpen) ==
                  int(solbound::EnclosureFailure::kMayReachOpen) &&
              kMaxRigorousPieces == kMaxEnclosurePieces);

// The readings go in twice: as the displayed values, and as complex numbers formed from those
// values in float.
RigorousResult evaluateRigorousPoint(const EvaluationSettings& settings,
                                     const DisplayedReadings& readings,
                                     const ResolutionHalfWidths& halfWidths) noexcept {
  const PointReadingValues values = toPointReadingValues(readings);
  const auto complex = [](ReadingValue r) {
    return readingToComplex(static_cast<float>(r.magnitudeDb), static_cast<float>(r.phaseDeg));
  };
  const PointReadings pointReadings{.shortReading = complex(values.shortReading),
                                    .openReading = complex(values.openReading),
                                    .loadReading = complex(values.loadReading),
                                    .deviceReading = complex(values.deviceReading)};
  const RigorousPointEvaluation r =
      solbound::evaluateRigorousPoint(pointReadings, values, toPointHalfWidths(halfWidths),
                                      toRunSettings(settings), toEvaluationOptions(settings));
  RigorousResult result;
  result.resultValue = fromComplex(r.point.resultValue);
  result.failure = static_cast<EnclosureFailure>(r.point.enclosureFailure);
  result.pieceCount = r.pieceCount;
  // The second condition keeps the index inside the public array. Pieces past the count stay as
  // RigorousResult initialises them.
  for (int i = 0; i < r.pieceCount && i < kMaxRigorousPieces; ++i) {
    const EnclosureShape& shape = r.shapes[i];
    RigorousPiece& piece = result.pieces[static_cast<std::size_t>(i)];
    piece.centre = {shape.centre.re, shape.centre.im};
    for (std::size_t k = 0; k < piece.generators.size(); ++k) {
      piece.generators[k] = {shape.generators[k].re, shape.generators[k].im};
    }
    piece.radius = shape.radius;
  }
  result.region = fromPointRegion(r.point.region);
  result.bounds = fromBounds(r.point.rectangular, r.point.polar);
  return result;
}

// Radius, in standard deviations, of the circle that holds the given share of a circular
// two-dimensional normal distribution. For 0.95: ln(0.05) is about -2.996, times -2 gives 5.991,
// and the root is about 2.448.
double coverageFactor(double coverage) noexcept {
  // Written as a negated range so that a not-a-number coverage, which fails both comparisons, is
  // caught too. A coverage of 1 would otherwise give infinity.
  if (!(coverage > 0.0 && coverage < 1.0)) return std::numeric_limits<double>::quiet_NaN();
  // log1p keeps the digits of a small coverage that forming 1 - coverage first would round away.
  return std::sqrt(-2.0 * std::log1p(-coverage));
}

}  // namespace solbound::api
