#pragma once
// The notes of the report: every field that holds no number, every point whose region cannot
// be drawn, and why.

#include <string>
#include <vector>

#include "plot/regionOutline.hpp"
#include "plot/runData.hpp"

namespace solbound::plot {

/// "point 3 (frequency 500.00)" for the point at `index` (from 0).
std::string pointTitle(const FinishedRun& run, std::size_t index);

/// One sentence per finding, in point order. `outlines` holds one outline per point.
std::vector<std::string> runNotes(const FinishedRun& run,
                                  const std::vector<RegionOutline>& outlines);

}  // namespace solbound::plot
