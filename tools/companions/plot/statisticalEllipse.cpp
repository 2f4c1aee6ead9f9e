/*
 * Recovers the statistical view of a finished run by evaluating its input files again, then draws
 * or measures the resulting ellipses. The reader first settles the two choices the files do not
 * name, by comparing evaluations of the first point with its summary line, and then evaluates
 * every point with the magnitude side found. Inputs that are absent, unreadable or of another
 * count give an empty view instead of an error. Drawing and box use the same axes and sample
 * angles, so for one k the box encloses the corners of the drawn outline.
 */
#include "plot/statisticalEllipse.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <system_error>

#include "common/runFailure.hpp"
#include "files/fileLayout.hpp"
#include "library/runInputs.hpp"
#include "solbound/solbound.hpp"

namespace solbound::plot {
namespace {

constexpr const char* kInputFiles[] = {kSettingsFile, kShortReadingFile, kOpenReadingFile,
                                       kLoadReadingFile, kDeviceReadingFile};

/// How far the rectangular bounds `b` lie from the summary line's (the largest difference);
/// infinite where the line holds no number.
double distanceFromSummary(const api::Bounds& b, const SummaryLine& line) {
  const float mine[] = {b.lowerReal, b.upperReal, b.lowerImaginary, b.upperImaginary};
  // Fields 0 and 3 hold the real and imaginary values themselves; these four are the bounds, in
  // the order of `mine`.
  const std::size_t fields[] = {1, 2, 4, 5};
  double largest = 0.0;
  for (std::size_t k = 0; k < 4; ++k) {
    const Field& f = line.values[fields[k]];
    // Infinity never passes the strict comparisons in `runChoices`, so a choice that cannot be
    // compared is never picked.
    if (!f.isNumber() || !std::isfinite(mine[k])) return INFINITY;
    largest = std::max(largest, std::abs(double(mine[k]) - f.value));
  }
  return largest;
}

/// The choices the run made, which its files do not name: the magnitude side and whether the
/// bounds are the rigorous ones. Those whose bounds of the first point lie nearest its
/// rectangular bounds in the summary.
struct RunChoices {
  bool legacyMagnitudeSide = false;
  bool rigorousBounds = false;
};

// Takes `settings` by value, so the sides tried here do not reach the caller. If no distance is
// finite, both choices stay false. A non-empty `readings` must come with a first entry in
// `displayed` and `halfWidths` too.
RunChoices runChoices(api::EvaluationSettings settings, const PublicRunInputs& in,
                      const std::vector<SummaryLine>& rectangular) {
  RunChoices nearest;
  if (in.readings.empty() || rectangular.empty()) return nearest;
  double best = INFINITY;
  for (const bool legacy : {false, true}) {
    settings.legacyMagnitudeSide = legacy;
    const double firstOrder = distanceFromSummary(
        api::evaluatePoint(settings, in.readings[0], in.halfWidths[0]).bounds, rectangular[0]);
    const double rigorous = distanceFromSummary(
        api::evaluateRigorousPoint(settings, in.displayed[0], in.halfWidths[0]).bounds,
        rectangular[0]);
    if (firstOrder < best) nearest = {legacy, false};
    best = std::min(best, firstOrder);
    // `best` already counts this side's first-order distance, so the rigorous bounds win only when
    // strictly nearer: 0.003 then 0.001 ends as {legacy, true}, while a tie keeps the earlier
    // choice.
    if (rigorous < best) nearest = {legacy, true};
    best = std::min(best, rigorous);
  }
  return nearest;
}

}  // namespace

double ellipseFactor() {
  return api::coverageFactor(kEllipseCoverage);
}

std::string ellipseLabel() {
  return formatFixed(kEllipseCoverage * 100, 0) +
         " % coverage ellipse (k = " + formatFixed(ellipseFactor(), 2) + ")";
}

StatisticalView readStatisticalView(const std::filesystem::path& dir,
                                    const std::vector<SummaryLine>& rectangular,
                                    const DrawRequest& request) {
  const std::filesystem::path base = dir.empty() ? std::filesystem::path(".") : dir;
  for (const char* name : kInputFiles) {
    std::error_code error;
    // The overload with an error code returns false where the other would throw, so a folder that
    // cannot be examined also ends in an empty view.
    if (!std::filesystem::is_regular_file(base / name, error)) return {};
  }
  PublicRunInputs in;
  try {
    in = readPublicRunInputs(RunFolder(base.string()));
  } catch (const InputFailure&) {
    return {};
  } catch (const OutputFailure&) {
    return {};
  }
  // Ellipses, checks and regions are matched to the run's points by index, so a differing count
  // would attach them to the wrong points.
  if (in.readings.size() != rectangular.size()) return {};
  StatisticalView view;
  const RunChoices choices = runChoices(in.settings, in, rectangular);
  view.legacyMagnitudeSide = choices.legacyMagnitudeSide;
  view.rigorousBounds = choices.rigorousBounds;
  // The evaluations and the draws below must use the side found; `runChoices` changed only its own
  // copy.
  in.settings.legacyMagnitudeSide = view.legacyMagnitudeSide;
  for (std::size_t i = 0; i < in.readings.size(); ++i) {
    const api::PointResult r = api::evaluatePoint(in.settings, in.readings[i], in.halfWidths[i]);
    const api::StatisticalEstimate& s = r.statistical;
    view.ellipses.push_back(
        {{double(r.resultValue.re) + s.meanOffset.re, double(r.resultValue.im) + s.meanOffset.im},
         s.varianceReal,
         s.covariance,
         s.varianceImaginary});
    view.firstOrderExcesses.push_back(r.firstOrderExcess);
    view.firstOrderRegions.push_back(r.region);
  }
  if (request.draws > 0) {
    view.checks.resize(in.readings.size());
    api::checkSweepByDraws(in.settings, in.readings, in.halfWidths,
                           {request.draws, request.seed, kEllipseCoverage, 0}, view.checks);
  }
  return view;
}

namespace {

/// The principal half-axes of the k-sigma ellipse: directions and lengths.
struct Axes {
  double angle = 0.0;  // of the first axis, radians
  double first = 0.0;
  double second = 0.0;
};

// The squared half-axes are the eigenvalues of the covariance matrix, mean plus and minus root,
// times k squared. Variances 5 and 2 with covariance 2 give mean 3.5, half 1.5 and root 2.5, so
// eigenvalues 6 and 1, with the longer axis at about 26.6 degrees.
Axes principalAxes(const StatisticalEllipse& e, double k) {
  const double mean = (e.varianceReal + e.varianceImaginary) / 2;
  const double half = (e.varianceReal - e.varianceImaginary) / 2;
  const double root = std::hypot(half, e.covariance);
  // When the two parts are fully correlated, rounding can take mean - root just below zero; the
  // clamp keeps the square root from giving NaN.
  return {std::atan2(e.covariance, half) / 2, k * std::sqrt(std::max(mean + root, 0.0)),
          k * std::sqrt(std::max(mean - root, 0.0))};
}

PlaneXY pointAt(const StatisticalEllipse& e, const Axes& a, double t) {
  const double u = a.first * std::cos(t);
  const double v = a.second * std::sin(t);
  return {e.centre.re + u * std::cos(a.angle) - v * std::sin(a.angle),
          e.centre.im + u * std::sin(a.angle) + v * std::cos(a.angle)};
}

bool finite(const StatisticalEllipse& e) {
  return std::isfinite(e.centre.re) && std::isfinite(e.centre.im) &&
         std::isfinite(e.varianceReal) && std::isfinite(e.covariance) &&
         std::isfinite(e.varianceImaginary);
}

// Steps of 3.75 degrees; between two samples the straight edge falls short of the true curve by
// about 0.05 % of the half-axis at most.
constexpr int kSamples = 96;

}  // namespace

void drawStatisticalEllipse(SvgCanvas& canvas, const PlaneMapping& mapping,
                            const StatisticalEllipse& ellipse, double k) {
  // Without this test the path would hold the words "NaN" or "Inf" as coordinates.
  if (!finite(ellipse)) return;
  const Axes axes = principalAxes(ellipse, k);
  PathData path;
  for (int j = 0; j < kSamples; ++j) {
    const Pixel p = mapping(pointAt(ellipse, axes, 2 * std::numbers::pi * j / kSamples));
    if (j == 0) {
      path.moveTo(p);
    } else {
      path.lineTo(p);
    }
  }
  path.close();
  canvas.add(pathElement(
      path,
      R"(class="ellipse" fill="none" stroke="#008b8b" stroke-width="1.2" stroke-dasharray="4 2")"));
}

PlaneBox ellipseBox(const StatisticalEllipse& ellipse, double k) {
  PlaneBox box;
  // The box stays empty, which `PlaneBox::include` ignores, so such an ellipse does not stretch a
  // chart's window.
  if (!finite(ellipse)) return box;
  const Axes axes = principalAxes(ellipse, k);
  for (int j = 0; j < kSamples; ++j) {
    box.include(pointAt(ellipse, axes, 2 * std::numbers::pi * j / kSamples));
  }
  return box;
}

}  // namespace solbound::plot
