#pragma once
// Small helpers shared by the tests: float bit patterns, whole files, a scoped temporary run
// folder so that file-handling tests never touch the real working directory, and the three-point
// fixture.

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

#include "files/runFolder.hpp"

namespace solbound::test {

inline float fromBits(std::uint32_t bits) {
  return std::bit_cast<float>(bits);
}
inline std::uint32_t bitsOf(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

/// Reads a whole file as bytes; empty when it cannot be opened.
inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

/// A fresh run folder of a test, removed afterwards with everything beside it: the folder is
/// "run" in a scratch directory of its own under the system's temporary directory, so that the
/// files a test keeps beside the run folder (its console, a file outside the folder) are removed
/// with it whatever the test's end, and no two tests, in one process or in parallel ones, share
/// a name. Its files are named by path (`dir / "INPUT.TXT"`) and a run is given it as a
/// RunFolder; the working directory of the tests is never changed.
class ScopedRunDir {
 public:
  ScopedRunDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "solbound-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    scratch_ = pattern;
    path_ = scratch_ / "run";
    std::filesystem::create_directory(path_);
  }
  ~ScopedRunDir() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
  }
  ScopedRunDir(const ScopedRunDir&) = delete;
  ScopedRunDir& operator=(const ScopedRunDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  /// The directory held open as a run's folder.
  RunFolder folder() const { return RunFolder(path_.string()); }

 private:
  std::filesystem::path scratch_;  // the test's own, holding the run folder
  std::filesystem::path path_;
};

/// Copies the three-point fixture (150, 1500 and 4500 MHz, tests/data/driver/three-points) into
/// the directory `to`.
inline void copyThreePoints(const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  const fs::path source = fs::path(SOLBOUND_SOURCE_DIR) / "tests/data/driver/three-points";
  for (const auto& entry : fs::directory_iterator(source)) {
    fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
}

}  // namespace solbound::test
