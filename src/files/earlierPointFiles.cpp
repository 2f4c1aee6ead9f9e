/*
 * Turns the run's frequencies into sorted integer labels, scans the folder once and keeps the
 * point file names whose label is not among them.
 */
#include "files/earlierPointFiles.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "files/fileLayout.hpp"
#include "files/journalImage.hpp"
#include "files/pointLabel.hpp"

namespace solbound {
namespace {

/// The label of a per-point name and whether it is an arc file.
std::pair<std::int32_t, bool> labelOf(std::string_view name) {
  // Both suffixes have five characters, so one length serves region and arc files. A shorter name
  // would wrap the subtraction below, so test it with isPointFileName first.
  const std::size_t suffix = std::string_view(kRegionFileSuffix).size();
  std::int32_t label = 0;
  std::from_chars(name.data(), name.data() + name.size() - suffix, label);
  return {label, name.substr(name.size() - suffix) == kArcFileSuffix};
}

}  // namespace

std::vector<std::string> earlierPointFiles(int directory, std::span<const float> frequencies) {
  std::vector<std::int32_t> labels;
  labels.reserve(frequencies.size());
  for (const float f : frequencies) {
    if (isLabelFrequency(f)) labels.push_back(integerPart(f));
  }
  std::sort(labels.begin(), labels.end());
  std::vector<std::string> earlier;
  // Opens a descriptor of its own, since closedir closes it along with the stream; the caller's
  // directory stays open.
  const int fd = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* folder = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (folder == nullptr) {
    // fdopendir takes over fd only on success, so after a failure it must be closed here.
    if (fd >= 0) ::close(fd);
    return earlier;
  }
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name(entry->d_name);
    if (!isPointFileName(name)) continue;
    if (!std::binary_search(labels.begin(), labels.end(), labelOf(name).first)) {
      earlier.emplace_back(name);
    }
  }
  ::closedir(folder);
  // Pairs compare by label as a number, then false before true: 90R.TXT, 90A.TXT, 100R.TXT.
  std::sort(earlier.begin(), earlier.end(),
            [](const std::string& a, const std::string& b) { return labelOf(a) < labelOf(b); });
  return earlier;
}

}  // namespace solbound
