#pragma once
// The quantities the report draws over frequency, taken from the summary files: the magnitude,
// its return loss in dB, the phase (unwrapped), the real and imaginary parts, each with the
// band between its bounds, and the half-widths of the bounds.

#include <string>
#include <vector>

#include "plot/frequencyChart.hpp"
#include "plot/runData.hpp"

namespace solbound::plot {

struct NamedChart {
  std::string file;  // its file in the chart folder, e.g. "magnitude.svg"
  FrequencyChartContent content;
};

/// Every chart over frequency of the run, in the order of the report: magnitude, return loss
/// (reflection mode), phase, real and imaginary part, the half-widths of the rectangular and
/// magnitude bounds, the half-width of the phase bounds.
std::vector<NamedChart> chartsOverFrequency(const FinishedRun& run);

/// Return loss -20 log10 |Γ| in dB of the magnitude and its bounds: the upper bound of |Γ|
/// gives the lower bound of the return loss. A lower magnitude bound of 0 (a region around the
/// origin) has no upper bound of the return loss: the band then runs 6 dB above the highest
/// finite value, and the chart's notes name the point.
FrequencyChartContent returnLossSeries(const FinishedRun& run);

}  // namespace solbound::plot
