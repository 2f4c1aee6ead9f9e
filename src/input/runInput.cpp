#include "input/runInput.hpp"

#include <string>

#include "common/runFailure.hpp"
#include "files/fileLayout.hpp"
#include "input/deriveResolutionHalfWidths.hpp"
#include "input/readReadingFile.hpp"
#include "input/readRunSettings.hpp"

namespace solbound {

std::optional<RunInput> readRunInput() {
  std::optional<RunInput> input(std::in_place);
  RunSettings& settings = input->settings;
  settings = readRunSettings();
  if (settings.resultMode < 0 || settings.resultMode > 1) return std::nullopt;
  const int n = settings.pointCount;
  if (n > kMaxFrequencyPoints) {
    throw InputFailure(std::string(kSettingsFile) + ": expected at most " +
                       std::to_string(kMaxFrequencyPoints) + " frequency points, found " +
                       std::to_string(n));
  }
  ReadingArray shortReadings, openReadings, loadReadings, deviceReadings;
  readReadingFile(kShortReadingFile, n, shortReadings, nullptr);
  readReadingFile(kOpenReadingFile, n, openReadings, nullptr);
  readReadingFile(kLoadReadingFile, n, loadReadings, nullptr);
  readReadingFile(kDeviceReadingFile, n, deviceReadings, &input->frequencies);
  for (int i = 1; i <= n; ++i) {
    input->readings[i] = {shortReadings[i], loadReadings[i], openReadings[i], deviceReadings[i]};
  }
  input->halfWidths = deriveResolutionHalfWidths(n, settings.resolutionFactor);
  return input;
}

}  // namespace solbound
