/*
 * Gathers what a run's input files say about themselves. With the device's frequencies at hand, it
 * lists leftover per-point files and compares the standards' grids with the device's. The decimal
 * count needs no frequencies and runs either way. A file that cannot be read adds nothing, so the
 * other findings still come through.
 */
#include "plot/runInputFindings.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "common/frequencyGrid.hpp"
#include "files/earlierPointFiles.hpp"
#include "files/fileLayout.hpp"
#include "files/resultFiles.hpp"
#include "plot/runData.hpp"

namespace solbound::plot {
namespace {

constexpr const char* kStandardFiles[] = {kShortReadingFile, kOpenReadingFile, kLoadReadingFile};
constexpr const char* kReadingFiles[] = {kShortReadingFile, kOpenReadingFile, kLoadReadingFile,
                                         kDeviceReadingFile};

/// The fewest mantissa decimals among the dB and degree values of the first `count` value lines
/// of `file`; nothing when the file cannot be read or holds no value in E notation.
std::optional<int> fewestDecimalsOf(const std::filesystem::path& file, std::size_t count) {
  std::optional<int> fewest;
  try {
    std::size_t read = 0;
    for (const std::string& line : readLines(file)) {
      std::istringstream fields(line);
      std::string frequency, db, degrees;
      // Lines with fewer than three fields are skipped and do not use up `count`.
      if (!(fields >> frequency >> db >> degrees)) continue;
      for (const std::string* value : {&db, &degrees}) {
        // `value_or(*d)` lets the first value found stand as its own minimum.
        if (const auto d = mantissaDecimals(*value)) fewest = std::min(fewest.value_or(*d), *d);
      }
      if (++read == count) break;
    }
  } catch (const InputError&) {
    return std::nullopt;
  }
  return fewest;
}

std::vector<std::string> earlierFilesIn(const std::filesystem::path& dir,
                                        const std::vector<float>& frequencies) {
  // An empty path means the current directory; O_DIRECTORY makes the open fail on anything that is
  // not a folder.
  const int folder = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return {};
  std::vector<std::string> names = earlierPointFiles(folder, frequencies);
  ::close(folder);
  return names;
}

}  // namespace

std::optional<int> mantissaDecimals(std::string_view value) {
  const std::size_t e = value.find_first_of("Ee");
  if (e == std::string_view::npos) return std::nullopt;
  const std::size_t point = value.find('.');
  // "-1.234E+2" has its point at 2 and its E at 6, giving 6 - 2 - 1 = 3.
  if (point == std::string_view::npos || point > e) return 0;
  return static_cast<int>(e - point - 1);
}

InputFindings readInputFindings(const std::filesystem::path& dir,
                                const std::optional<std::vector<float>>& device,
                                std::size_t pointCount) {
  InputFindings findings;
  if (device) {
    findings.earlierFiles = earlierFilesIn(dir, *device);
    // Stays empty without device frequencies, so readers must check the size before indexing.
    findings.offGrid.resize(pointCount);
    for (const char* name : kStandardFiles) {
      const auto own = readDeviceFrequencies(dir / name, pointCount);
      // `device` must hold at least `pointCount` frequencies; an unreadable standard's file leaves
      // the entries as they are.
      for (std::size_t i = 0; own && i < pointCount; ++i) {
        if (sameGridPoint((*own)[i], (*device)[i])) continue;
        std::string& files = findings.offGrid[i];
        files += (files.empty() ? "" : ", ") + std::string(name);
      }
    }
  }
  for (const char* name : kReadingFiles) {
    const auto d = fewestDecimalsOf(dir / name, pointCount);
    if (d) findings.fewestDecimals = std::min(findings.fewestDecimals.value_or(*d), *d);
  }
  return findings;
}

}  // namespace solbound::plot
