#include "input/runInput.hpp"

#include <array>
#include <string>

#include "common/runFailure.hpp"
#include "files/fileLayout.hpp"
#include "files/wholeFile.hpp"
#include "input/readReadingFile.hpp"
#include "input/readRunSettings.hpp"

namespace solbound {
namespace {

/// The whole text of one reading file of the folder.
std::string readingText(const RunFolder& folder, const char* fileName) {
  std::string text;
  std::string reason;
  if (!readWholeFile(folder.fd(), fileName, text, reason)) throw unreadableInput(fileName, reason);
  return text;
}

}  // namespace

RunInput readRunInput(const RunFolder& folder) {
  RunInput input;
  RunSettings& settings = input.settings;
  settings = readRunSettings(folder.fd());
  if (!input.hasValidMode()) return input;
  const int n = settings.pointCount;
  if (n > kMaxFrequencyPoints) {
    throw InputFailure(std::string(kSettingsFile) + ": expected at most " +
                       std::to_string(kMaxFrequencyPoints) + " frequency points, found " +
                       std::to_string(n));
  }
  // Each file is read once: its values here, in file order, then its resolution fields.
  const std::array<const char*, 4> names{kShortReadingFile, kOpenReadingFile, kLoadReadingFile,
                                         kDeviceReadingFile};
  std::array<std::string, 4> texts;
  std::array<ReadingFile, 4> files;
  for (std::size_t k = 0; k < names.size(); ++k) {
    texts[k] = readingText(folder, names[k]);
    files[k] = readReadingFile(names[k], texts[k], n,
                               k == 3 ? FrequencyUse::kNamesFiles : FrequencyUse::kCompared);
  }
  const ReadingFile& shortFile = files[0];
  const ReadingFile& openFile = files[1];
  const ReadingFile& loadFile = files[2];
  const ReadingFile& deviceFile = files[3];
  input.frequencies = deviceFile.frequencies;
  input.shortFrequencies = shortFile.frequencies;
  input.openFrequencies = openFile.frequencies;
  input.loadFrequencies = loadFile.frequencies;
  for (int i = 1; i <= n; ++i) {
    input.readings[i] = {shortFile.readings[i], loadFile.readings[i], openFile.readings[i],
                         deviceFile.readings[i]};
  }
  const ResolutionHalfWidths resolution = deriveResolutionHalfWidths(
      {texts[0], texts[1], texts[2], texts[3]}, n, settings.resolutionFactor);
  input.halfWidths = resolution.halfWidths;
  input.scratchLine = resolution.scratchLine;
  return input;
}

}  // namespace solbound
