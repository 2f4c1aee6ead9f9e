#pragma once
// The charts over frequency: a quantity with the band between its bounds, and the phases
// unwrapped so that their curves and bands stay continuous.

#include <optional>
#include <string>
#include <vector>

#include "plot/svgDrawing.hpp"

namespace solbound::plot {

// A quantity over frequency: its value as a line with markers, and the band between its lower
// and upper bound. Missing values leave gaps; the band is one piece over every run of
// consecutive points whose bounds are both present.
struct SeriesPoint {
  std::optional<double> frequency;
  std::optional<double> value;
  std::optional<double> lower;
  std::optional<double> upper;
};

/// A quantity drawn as a line of its own, one value per point of the chart.
struct NamedSeries {
  std::string name;
  std::vector<std::optional<double>> values;
};

struct FrequencyChartContent {
  std::string title;
  std::string yLabel;
  std::vector<SeriesPoint> points;  // in the order of the run
  std::vector<std::string> notes;   // lines shown under the chart
  /// Lines instead of the band: each named in the legend; the points then give the frequencies.
  std::vector<NamedSeries> lines = {};
};

/// The chart: frequencies in MHz, or in GHz where they reach 1000 MHz; the band between the
/// bounds with the value, or the named lines.
SvgCanvas drawFrequencyChart(const FrequencyChartContent& content);

/// The runs of consecutive points (as index ranges [first, last]) for which `present` holds.
template <typename Predicate>
std::vector<std::pair<std::size_t, std::size_t>> runsWhere(std::size_t count, Predicate present) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t i = 0; i < count; ++i) {
    if (!present(i)) continue;
    if (!runs.empty() && runs.back().second + 1 == i) {
      runs.back().second = i;
    } else {
      runs.emplace_back(i, i);
    }
  }
  return runs;
}

// The phase over frequency as continuous curves and bands in degrees. Phases are stored from
// -pi to pi; a bound range across the negative real axis has one bound beyond pi or below -pi;
// a region around the origin has the range 0 to 2 pi (every phase).
struct PhaseReading {
  std::optional<double> value;  // radians; empty when missing
  std::optional<double> lower;
  std::optional<double> upper;
};

struct PhaseBand {
  std::optional<double> valueDeg;
  std::optional<double> lowerDeg;
  std::optional<double> upperDeg;
  bool aroundOrigin = false;  // every phase is possible: the band spans a full turn
};

/// Unwraps the phases of consecutive points: each value is moved by whole turns to lie within
/// half a turn of the value before it (the first stays as stored), and each bound range by whole
/// turns to lie around its value, so that a range across plus or minus pi stays one piece. A
/// range of a full turn (a region around the origin) becomes the turn centred on the value.
/// A point with its value missing takes its place from the last value before it.
std::vector<PhaseBand> unwrapPhases(const std::vector<PhaseReading>& readings);

}  // namespace solbound::plot
