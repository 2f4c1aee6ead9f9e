#include "input/runInput.hpp"

#include <cstdio>
#include <string>

#include "common/runFailure.hpp"
#include "files/fileLayout.hpp"
#include "input/readReadingFile.hpp"
#include "input/readRunSettings.hpp"

namespace solbound {

namespace {

/// The settings a run cannot honour, refused before any reading file is opened.
void refuseUnusableSettings(const RunSettings& settings) {
  const std::string file = kSettingsFile;
  if (settings.resultMode != 0 && settings.resultMode != 1) {
    throw InputFailure(file + ": result mode " + std::to_string(settings.resultMode) +
                       " is neither 0 (reflection coefficient) nor 1 (impedance)");
  }
  if (settings.pointCount > kMaxFrequencyPoints) {
    throw InputFailure(file + ": expected at most " + std::to_string(kMaxFrequencyPoints) +
                       " frequency points, found " + std::to_string(settings.pointCount));
  }
  // A disc cannot shrink the region: a negative radius would turn the widening inside out.
  if (settings.loadReflectionRadius < 0.0F) {
    char radius[32];
    std::snprintf(radius, sizeof radius, "%g", double(settings.loadReflectionRadius));
    throw InputFailure(file + ": the load reflection radius " + radius +
                       " is negative; a disc cannot shrink the region");
  }
}

}  // namespace

RunInput readRunInput() {
  RunInput input;
  RunSettings& settings = input.settings;
  settings = readRunSettings();
  refuseUnusableSettings(settings);
  const int n = settings.pointCount;
  const ReadingFile shortFile = readReadingFile(kShortReadingFile, n, FrequencyUse::kCompared);
  const ReadingFile openFile = readReadingFile(kOpenReadingFile, n, FrequencyUse::kCompared);
  const ReadingFile loadFile = readReadingFile(kLoadReadingFile, n, FrequencyUse::kCompared);
  const ReadingFile deviceFile = readReadingFile(kDeviceReadingFile, n, FrequencyUse::kNamesFiles);
  input.frequencies = deviceFile.frequencies;
  input.shortFrequencies = shortFile.frequencies;
  input.openFrequencies = openFile.frequencies;
  input.loadFrequencies = loadFile.frequencies;
  for (int i = 1; i <= n; ++i) {
    input.readings[i] = {.shortReading = shortFile.readings[i],
                         .openReading = openFile.readings[i],
                         .loadReading = loadFile.readings[i],
                         .deviceReading = deviceFile.readings[i]};
    input.readingValues[i] = {.shortReading = shortFile.values[i],
                              .openReading = openFile.values[i],
                              .loadReading = loadFile.values[i],
                              .deviceReading = deviceFile.values[i]};
  }
  const ResolutionHalfWidths resolution = deriveResolutionHalfWidths(n, settings.resolutionFactor);
  input.halfWidths = resolution.halfWidths;
  input.scratchLine = resolution.scratchLine;
  return input;
}

}  // namespace solbound
