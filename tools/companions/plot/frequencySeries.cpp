/*
 * Turns the summary lines of a finished run into the contents of its charts over frequency.
 * chartsOverFrequency calls one builder per chart, and each walks the run's points in order and
 * adds exactly one chart point for each, so an index means the same point in the run, the chart,
 * the unwrapped bands and the notes. Fields that are not numbers become empty optionals, which the
 * drawing shows as gaps. The builders of value and bounds report such points through noteMissing;
 * the half-width builders put their figures into named lines instead.
 */
#include "plot/frequencySeries.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "plot/runNotes.hpp"

namespace solbound::plot {
namespace {

// The one place where a field that is not a number turns into an absent value; the rest of the
// code tests only the optional.
std::optional<double> numberOf(const Field& field) {
  return field.isNumber() ? std::optional<double>(field.value) : std::nullopt;
}

/// A note naming the points whose value or a bound is missing, or nothing.
void noteMissing(FrequencyChartContent& content) {
  std::vector<std::size_t> missing;
  for (std::size_t i = 0; i < content.points.size(); ++i) {
    const SeriesPoint& p = content.points[i];
    // A missing frequency counts too, as such a point cannot be drawn even with its value and
    // bounds present.
    if (!p.frequency || !p.value || !p.lower || !p.upper) missing.push_back(i);
  }
  if (missing.empty()) return;
  content.notes.push_back("A value or bound is missing at " + compactPointList(missing) +
                          ": left out there (see the notes of the report).");
}

// Reads three neighbouring fields: the value at `first`, then its lower and its upper bound. With
// `first` 3 these are fields 3, 4 and 5, so the chosen line must hold at least first + 3 values.
FrequencyChartContent seriesOf(const FinishedRun& run, bool polar, std::size_t first,
                               std::string title, std::string yLabel) {
  FrequencyChartContent content{std::move(title), std::move(yLabel), {}, {}};
  for (const RunPoint& point : run.points) {
    const SummaryLine& line = polar ? point.polar : point.rectangular;
    content.points.push_back({point.frequency, numberOf(line.values[first]),
                              numberOf(line.values[first + 1]), numberOf(line.values[first + 2])});
  }
  noteMissing(content);
  return content;
}

FrequencyChartContent phaseSeries(const FinishedRun& run) {
  std::vector<PhaseReading> readings;
  for (const RunPoint& point : run.points) {
    const auto& v = point.polar.values;
    readings.push_back({numberOf(v[3]), numberOf(v[4]), numberOf(v[5])});
  }
  // All readings go in together, because each phase is placed relative to the one before it;
  // unwrapping point by point would lose that.
  const std::vector<PhaseBand> bands = unwrapPhases(readings);
  const std::string s = symbolOf(run.mode);
  FrequencyChartContent content{
      "Phase of " + s + " over frequency", "arg " + s + " (\u00b0)", {}, {}};
  std::vector<std::size_t> aroundOrigin;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    content.points.push_back(
        {run.points[i].frequency, bands[i].valueDeg, bands[i].lowerDeg, bands[i].upperDeg});
    if (bands[i].aroundOrigin) aroundOrigin.push_back(i);
  }
  // Has to wait until every point is in the content, since it examines those. Called before the
  // other notes are added, it also puts its note first.
  noteMissing(content);
  content.notes.push_back(
      "Phases unwrapped: each value within 180\u00b0 of the one before, each band around its "
      "value.");
  if (!aroundOrigin.empty()) {
    content.notes.push_back("Region around the origin (every phase possible) at " +
                            compactPointList(aroundOrigin) +
                            ": a band of 360\u00b0 centred on the value.");
  }
  return content;
}

/// Half of upper less lower, where both are there.
std::optional<double> halfWidth(const Field& lower, const Field& upper) {
  if (!lower.isNumber() || !upper.isNumber()) return std::nullopt;
  return (upper.value - lower.value) / 2;
}

FrequencyChartContent halfWidthSeries(const FinishedRun& run) {
  const std::string s = symbolOf(run.mode);
  FrequencyChartContent content{"Half-widths of the rectangular and magnitude bounds",
                                "half-width" + unitSuffix(run.mode),
                                {},
                                {}};
  // The three entries are filled by position in the loop below, so their order here must match the
  // indexes used there.
  content.lines = {{"Re " + s, {}}, {"Im " + s, {}}, {"|" + s + "|", {}}};
  for (const RunPoint& point : run.points) {
    const auto& r = point.rectangular.values;
    const auto& q = point.polar.values;
    // Holds only the frequency, as the figures are in the lines. noteMissing would therefore name
    // every point and is not called for this chart.
    content.points.push_back({point.frequency, std::nullopt, std::nullopt, std::nullopt});
    content.lines[0].values.push_back(halfWidth(r[1], r[2]));
    content.lines[1].values.push_back(halfWidth(r[4], r[5]));
    content.lines[2].values.push_back(halfWidth(q[1], q[2]));
  }
  content.notes.push_back("Half of the distance between the lower and the upper bound.");
  return content;
}

FrequencyChartContent phaseHalfWidthSeries(const FinishedRun& run) {
  const std::string s = symbolOf(run.mode);
  FrequencyChartContent content{"Half-width of the phase bounds", "half-width (\u00b0)", {}, {}};
  content.lines = {{"arg " + s, {}}};
  std::vector<std::size_t> everyPhase;
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    const auto& q = run.points[i].polar.values;
    content.points.push_back({run.points[i].frequency, std::nullopt, std::nullopt, std::nullopt});
    // Taken from the stored bounds without unwrapping, because moving both by the same whole turns
    // leaves their distance unchanged.
    std::optional<double> h = halfWidth(q[4], q[5]);
    if (h) h = *h * (180.0 / std::numbers::pi);
    // Doubles the half-width back to the full range and compares it in degrees with the threshold
    // that unwrapPhases applies in radians.
    if (h && *h * 2 >= kFullTurnWidth * (180.0 / std::numbers::pi)) everyPhase.push_back(i);
    content.lines[0].values.push_back(h);
  }
  if (!everyPhase.empty()) {
    content.notes.push_back("Every phase possible (a region around the origin) at " +
                            compactPointList(everyPhase) + ": half-width 180\u00b0.");
  }
  return content;
}

/// -20 log10 of a magnitude: infinite for 0, nothing for a negative magnitude.
std::optional<double> returnLossOf(std::optional<double> magnitude) {
  // Refused before the logarithm, which has no real result for a negative number. 0 passes and
  // gives plus infinity, 0.1 gives 20 dB, and a magnitude above 1 gives a negative return loss.
  if (!magnitude || *magnitude < 0) return std::nullopt;
  return -20.0 * std::log10(*magnitude);
}

}  // namespace

FrequencyChartContent returnLossSeries(const FinishedRun& run) {
  FrequencyChartContent content{"Return loss over frequency", "return loss (dB)", {}, {}};
  // Starts below every finite number, so that a negative return loss can also become the highest
  // value.
  double ceiling = -std::numeric_limits<double>::infinity();
  for (const RunPoint& point : run.points) {
    const auto& v = point.polar.values;
    // The magnitude bounds change places, because the loss falls as the magnitude rises: bounds
    // 0.1 and 0.2 become an upper bound of 20 dB and a lower one of about 13.98 dB.
    SeriesPoint p{point.frequency, returnLossOf(numberOf(v[0])), returnLossOf(numberOf(v[2])),
                  returnLossOf(numberOf(v[1]))};
    for (const auto& rl : {p.value, p.lower, p.upper}) {
      if (rl && std::isfinite(*rl)) ceiling = std::max(ceiling, *rl);
    }
    content.points.push_back(p);
  }
  ceiling += 6.0;  // room above the highest finite value for the bands without a top
  std::vector<std::size_t> open;
  // A second pass, since the ceiling is known only after all points have been seen.
  for (std::size_t i = 0; i < content.points.size(); ++i) {
    SeriesPoint& p = content.points[i];
    // Pointers, so that the replacement reaches the point itself and the upper bound can be told
    // from the other two by its address.
    for (std::optional<double>* rl : {&p.value, &p.lower, &p.upper}) {
      if (*rl && std::isinf(**rl)) {
        **rl = ceiling;
        if (rl == &p.upper) open.push_back(i);
      }
    }
  }
  // A negative magnitude has become an empty entry and is named here; a magnitude of 0 still has
  // an entry and is not.
  noteMissing(content);
  content.notes.push_back(
      "Return loss -20 log10 |\u0393|: the upper bound of the magnitude gives the lower bound "
      "of the return loss.");
  if (!open.empty()) {
    content.notes.push_back("Lower magnitude bound 0 (a perfect match cannot be excluded) at " +
                            compactPointList(open) +
                            ": no upper bound of the return loss; the band runs to the top.");
  }
  return content;
}

std::vector<NamedChart> chartsOverFrequency(const FinishedRun& run) {
  const std::string s = symbolOf(run.mode);
  const std::string unit = unitSuffix(run.mode);
  std::vector<NamedChart> charts;
  charts.push_back({"magnitude.svg", seriesOf(run, true, 0, "Magnitude of " + s + " over frequency",
                                              "|" + s + "|" + unit)});
  // The other modes get no return loss chart, so the position of the later charts in the list
  // depends on the mode.
  if (run.mode == ResultMode::kReflection) {
    charts.push_back({"return-loss.svg", returnLossSeries(run)});
  }
  charts.push_back({"phase.svg", phaseSeries(run)});
  charts.push_back({"real.svg", seriesOf(run, false, 0, "Real part of " + s + " over frequency",
                                         "Re " + s + unit)});
  // The rectangular line holds the real part in fields 0 to 2 and the imaginary part in fields 3
  // to 5, hence the start at 3.
  charts.push_back(
      {"imaginary.svg",
       seriesOf(run, false, 3, "Imaginary part of " + s + " over frequency", "Im " + s + unit)});
  charts.push_back({"half-widths.svg", halfWidthSeries(run)});
  charts.push_back({"phase-half-width.svg", phaseHalfWidthSeries(run)});
  return charts;
}

}  // namespace solbound::plot
