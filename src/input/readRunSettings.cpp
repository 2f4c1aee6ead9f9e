#include "input/readRunSettings.hpp"

#include <array>

#include "files/fileLayout.hpp"
#include "files/freeFormatReader.hpp"

namespace solbound {

RunSettings readRunSettings(int dirFd, const char* fileName) {
  FreeFormatReader reader(dirFd, fileName);
  RunSettings settings;
  std::array<std::int32_t, 1> integer{};
  reader.readIntegers(integer, "the result mode (0 or 1)");
  settings.resultMode = integer[0];
  reader.readIntegers(integer, "the number of frequency points");
  settings.pointCount = integer[0];
  std::array<float, 5> bounds{};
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
  return settings;
}

}  // namespace solbound
