/*
 * Gathers the whole input of a run: the settings are read and vetted, then each reading file is
 * loaded and parsed, and finally the same four texts serve again for the resolution half-widths.
 * The order matters, because the point count from the settings sizes every later loop. A failure
 * at any stage leaves as an exception, so a caller never receives a half-filled input.
 */
#include "input/runInput.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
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
  // Cleared so that the errno passed on below cannot be left over from an earlier call.
  errno = 0;
  if (!readWholeFile(folder.fd(), fileName, text, reason)) {
    raiseUnreadableInput(fileName, reason, errno);
  }
  return text;
}

/// The settings a run cannot honour, refused before any reading file is opened.
void refuseUnusableSettings(const RunSettings& settings) {
  const std::string file = kSettingsFile;
  if (settings.resultMode != 0 && settings.resultMode != 1) {
    throw InputFailure(file + ": result mode " + std::to_string(settings.resultMode) +
                       " is neither 0 (reflection coefficient) nor 1 (impedance)");
  }
  // The per-point arrays have a fixed capacity and are indexed up to pointCount, so this limit has
  // to hold before any of them is filled.
  if (settings.pointCount > kMaxFrequencyPoints) {
    throw InputFailure(file + ": expected at most " + std::to_string(kMaxFrequencyPoints) +
                       " frequency points, found " + std::to_string(settings.pointCount));
  }
  // A disc cannot shrink the region: a negative radius would turn the widening inside out.
  if (settings.loadReflectionRadius < 0.0F) {
    char radius[32];
    // %g keeps a tiny radius visible: -1e-9 prints as -1e-09, where std::to_string would show
    // -0.000000.
    std::snprintf(radius, sizeof radius, "%g", double(settings.loadReflectionRadius));
    throw InputFailure(file + ": the load reflection radius " + radius +
                       " is negative; a disc cannot shrink the region");
  }
}

}  // namespace

RunInput readRunInput(const RunFolder& folder) {
  RunInput input;
  RunSettings& settings = input.settings;
  settings = readRunSettings(folder.fd());
  refuseUnusableSettings(settings);
  const int n = settings.pointCount;
  // Each file is read once: its values here, in file order, then its resolution fields.
  const std::array<const char*, 4> names{kShortReadingFile, kOpenReadingFile, kLoadReadingFile,
                                         kDeviceReadingFile};
  // The strings must stay alive and unchanged until the half-widths are derived, because that call
  // receives only views of them.
  std::array<std::string, 4> texts;
  std::array<ReadingFile, 4> files;
  // The position in names carries meaning: index 3 is the device file, whose frequencies must be
  // able to name files, and the references below rely on the same order.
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
  // Turns the arrays held per file into records held per point, so that one index gives all four
  // readings.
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
  const ResolutionHalfWidths resolution = deriveResolutionHalfWidths(
      {texts[0], texts[1], texts[2], texts[3]}, n, settings.resolutionFactor);
  input.halfWidths = resolution.halfWidths;
  input.scratchLine = resolution.scratchLine;
  return input;
}

}  // namespace solbound
