#pragma once
// A quantity over frequency: its value as a line with markers, and the band between its lower
// and upper bound. Missing values leave gaps; the band is one piece over every run of
// consecutive points whose bounds are both present.

#include <optional>
#include <string>
#include <vector>

#include "plot/svgCanvas.hpp"

namespace solbound::plot {

struct SeriesPoint {
  std::optional<double> frequency;
  std::optional<double> value;
  std::optional<double> lower;
  std::optional<double> upper;
};

struct FrequencyChartContent {
  std::string title;
  std::string yLabel;
  std::vector<SeriesPoint> points;  // in the order of the run
  std::vector<std::string> notes;   // lines shown under the chart
};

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

}  // namespace solbound::plot
