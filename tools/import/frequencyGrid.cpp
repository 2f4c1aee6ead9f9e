/*
 * Decides whether two files were measured at the same frequencies and reduces a long list of
 * points evenly. The comparison stops at the first mismatch by throwing, and the thinning
 * functions leave their input unchanged.
 */
#include "frequencyGrid.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "importError.hpp"

namespace solbound::importer {
namespace {

std::string mhz(double frequencyMhz) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f MHz", frequencyMhz);
  return text;
}

}  // namespace

bool sameGridFrequency(double aMhz, double bMhz) {
  // In MHz, so the floor of 1e-6 is 1 Hz. At 4000 MHz the allowance is 0.004 MHz; at 0.5 MHz the
  // floor applies.
  const double tolerance = std::max(1e-6, 1e-6 * std::max(std::fabs(aMhz), std::fabs(bMhz)));
  return std::fabs(aMhz - bMhz) <= tolerance;
}

void checkSameGrid(const NamedData& device, const NamedData& standard) {
  const auto& a = device.data.points;
  const auto& b = standard.data.points;
  if (a.size() != b.size()) {
    throw ImportError(standard.name + " has " + std::to_string(b.size()) + " points, " +
                      device.name + " has " + std::to_string(a.size()) +
                      "; the four files must share one frequency grid");
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!sameGridFrequency(a[i].frequencyMhz, b[i].frequencyMhz)) {
      throw ImportError("point " + std::to_string(i + 1) + ": " + standard.name + " has " +
                        mhz(b[i].frequencyMhz) + ", " + device.name + " has " +
                        mhz(a[i].frequencyMhz) +
                        "; the four files must share one frequency grid (within 1 ppm)");
    }
  }
}

// The limit must be at least 1, or the loop finds no end for a non-empty list. For 1201 points and
// a limit of 500 the rounded-up quotients are 1201, 601 and 401, so the step is 3.
std::size_t thinningStep(std::size_t count, std::size_t limit) {
  std::size_t step = 1;
  while ((count + step - 1) / step > limit) ++step;
  return step;
}

std::vector<TouchstonePoint> keepEvery(const std::vector<TouchstonePoint>& points,
                                       std::size_t step) {
  std::vector<TouchstonePoint> kept;
  for (std::size_t i = 0; i < points.size(); i += step) kept.push_back(points[i]);
  return kept;
}

}  // namespace solbound::importer
