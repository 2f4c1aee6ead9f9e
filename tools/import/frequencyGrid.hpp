#pragma once
// The common frequency grid of the four reading files, and thinning it to the program's limit.

#include <cstddef>
#include <string>
#include <vector>

#include "touchstoneReader.hpp"

namespace solbound::importer {

/// Two frequencies are the same grid point when they differ by at most 1 ppm of the larger one,
/// or by at most 1 Hz below 1 MHz.
bool sameGridFrequency(double aMhz, double bMhz);

/// One Touchstone file with the name that its messages use.
struct NamedData {
  std::string name;
  TouchstoneData data;
};

/// Takes the device file and one standard's file and throws ImportError unless both hold the
/// same number of points with the same frequencies; the message names the first mismatch.
void checkSameGrid(const NamedData& device, const NamedData& standard);

/// Gives the step k that keeps every k-th point (the first, the (k+1)-th, ...) so that at most
/// `limit` of `count` points remain: the smallest k >= 1 with ceil(count / k) <= limit.
std::size_t thinningStep(std::size_t count, std::size_t limit);

/// Takes the points and a step and gives points 1, 1 + step, 1 + 2 step, ... of them.
std::vector<TouchstonePoint> keepEvery(const std::vector<TouchstonePoint>& points,
                                       std::size_t step);

}  // namespace solbound::importer
