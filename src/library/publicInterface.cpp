// The library's public interface over the program's own point evaluation; the types are
// converted in internalConversions.cpp.

#include <algorithm>
#include <cmath>
#include <limits>

#include "evaluation/evaluatePoint.hpp"
#include "evaluation/firstOrderCheck.hpp"
#include "library/internalConversions.hpp"
#include "solbound/solbound.hpp"
#include "summary/standardUncertainty.hpp"

namespace solbound::api {

// The share at which the program warns, stated in the public header for callers.
static_assert(kFirstOrderWarningShare == solbound::kFirstOrderWarningShare);

PointResult evaluatePoint(const EvaluationSettings& settings, const Readings& readings,
                          const ResolutionHalfWidths& halfWidths) noexcept {
  const PointEvaluation p = solbound::evaluatePoint(
      toPointReadings(readings), toPointHalfWidths(halfWidths), toRunSettings(settings));
  return fromPointEvaluation(p, computeStandardUncertainty(p.contributions));
}

std::size_t evaluateSweep(const EvaluationSettings& settings, std::span<const Readings> readings,
                          std::span<const ResolutionHalfWidths> halfWidths,
                          std::span<PointResult> results) noexcept {
  const std::size_t n = std::min({readings.size(), halfWidths.size(), results.size()});
  for (std::size_t i = 0; i < n; ++i)
    results[i] = evaluatePoint(settings, readings[i], halfWidths[i]);
  return n;
}

double coverageFactor(double coverage) noexcept {
  if (!(coverage > 0.0 && coverage < 1.0)) return std::numeric_limits<double>::quiet_NaN();
  return std::sqrt(-2.0 * std::log1p(-coverage));
}

}  // namespace solbound::api
