#pragma once
// results.csv beside the charts: one row per point with the frequency in Hz, the value and its
// eight bounds, the statistical estimate's standard uncertainties and correlation, the
// first-order check's excess (a share of the region's size), the check by draws when it was
// made, and the point's notes. Plain comma-separated values, a header row
// of names with their units, no quoting (no field holds a comma), missing numbers as NaN or
// empty: numpy's genfromtxt and pandas' read_csv read it as it is.

#include <string>
#include <string_view>

#include "plot/runData.hpp"
#include "plot/runNotes.hpp"

namespace solbound::plot {

/// The file's name within the chart folder.
inline constexpr const char* kResultsFile = "results.csv";

/// The whole file for `run`, whose notes are `notes`.
std::string resultsCsv(const FinishedRun& run, const RunNotes& notes);

/// A frequency in MHz as decimal text ("1500.25", "0.05") in Hz, exactly, by moving the decimal
/// point ("1500250000", "50000"); "NaN" when the text is not a plain decimal number.
std::string megahertzTextInHertz(std::string_view megahertz);

}  // namespace solbound::plot
