#include "input/runInput.hpp"

#include <string>

#include "common/runFailure.hpp"
#include "files/fileLayout.hpp"
#include "input/readReadingFile.hpp"
#include "input/readRunSettings.hpp"

namespace solbound {

RunInput readRunInput() {
  RunInput input;
  RunSettings& settings = input.settings;
  settings = readRunSettings();
  if (!input.hasValidMode()) return input;
  const int n = settings.pointCount;
  if (n > kMaxFrequencyPoints) {
    throw InputFailure(std::string(kSettingsFile) + ": expected at most " +
                       std::to_string(kMaxFrequencyPoints) + " frequency points, found " +
                       std::to_string(n));
  }
  const ReadingFile shortFile = readReadingFile(kShortReadingFile, n, FrequencyUse::kCompared);
  const ReadingFile openFile = readReadingFile(kOpenReadingFile, n, FrequencyUse::kCompared);
  const ReadingFile loadFile = readReadingFile(kLoadReadingFile, n, FrequencyUse::kCompared);
  const ReadingFile deviceFile = readReadingFile(kDeviceReadingFile, n, FrequencyUse::kNamesFiles);
  input.frequencies = deviceFile.frequencies;
  input.shortFrequencies = shortFile.frequencies;
  input.openFrequencies = openFile.frequencies;
  input.loadFrequencies = loadFile.frequencies;
  for (int i = 1; i <= n; ++i) {
    input.readings[i] = {shortFile.readings[i], loadFile.readings[i], openFile.readings[i],
                         deviceFile.readings[i]};
    input.readingValues[i] = {shortFile.values[i], loadFile.values[i], openFile.values[i],
                              deviceFile.values[i]};
  }
  const ResolutionHalfWidths resolution = deriveResolutionHalfWidths(n, settings.resolutionFactor);
  input.halfWidths = resolution.halfWidths;
  input.scratchLine = resolution.scratchLine;
  return input;
}

}  // namespace solbound
