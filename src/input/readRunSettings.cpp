/*
 * Reads the settings in their fixed order through one reader, so each call picks up where the last
 * one stopped. The real values are tested for being finite only after everything has been read.
 * Whether the result mode, the point count and the sign of the radius are usable is left to
 * readRunInput.
 */
#include "input/readRunSettings.hpp"

#include <array>
#include <cmath>
#include <string>

#include "common/runFailure.hpp"
#include "files/fileLayout.hpp"
#include "files/freeFormatReader.hpp"

namespace solbound {
namespace {

InputFailure beyondSinglePrecision(const char* fileName, const char* what) {
  return InputFailure(std::string(fileName) + ": the " + what +
                      " is beyond the largest single-precision number (3.4028235e+38)");
}

}  // namespace

RunSettings readRunSettings(int dirFd, const char* fileName) {
  FreeFormatReader reader(dirFd, fileName);
  RunSettings settings;
  std::array<std::int32_t, 1> integer{};
  reader.readIntegers(integer, "the result mode (0 or 1)");
  settings.resultMode = integer[0];
  reader.readIntegers(integer, "the number of frequency points");
  settings.pointCount = integer[0];
  std::array<float, 5> bounds{};
  // The order in the file is the index order: a line of 0.01 0.02 0.03 1 2 gives a load radius of
  // 0.02 and an open phase half-width of 2 degrees.
  reader.readReals(bounds,
                   "the five bounds of the standards (short magnitude, load radius, open "
                   "magnitude, short phase, open phase)");
  settings.shortMagnitudeDeviation = bounds[0];
  settings.loadReflectionRadius = bounds[1];
  settings.openMagnitudeDeviation = bounds[2];
  settings.shortPhaseHalfWidthDeg = bounds[3];
  settings.openPhaseHalfWidthDeg = bounds[4];
  std::array<float, 1> factor{};
  reader.readReals(factor, "the resolution factor");
  settings.resolutionFactor = factor[0];
  // A value beyond single precision reads as infinite and would give bounds of NaN.
  static constexpr const char* kNames[] = {"short magnitude deviation", "load reflection radius",
                                           "open magnitude deviation", "short phase half-width",
                                           "open phase half-width"};
  // kNames must keep the order of bounds, since k picks the name for the message: an infinite
  // bounds[1] is reported as the load reflection radius.
  for (std::size_t k = 0; k < bounds.size(); ++k) {
    if (!std::isfinite(bounds[k])) throw beyondSinglePrecision(fileName, kNames[k]);
  }
  if (!std::isfinite(factor[0])) throw beyondSinglePrecision(fileName, "resolution factor");
  return settings;
}

}  // namespace solbound
