#pragma once
// Small helpers shared by the tests: float bit patterns, whole files, a scoped temporary working
// directory so that file-handling tests never touch the real working directory, and the
// three-point fixture.

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <unistd.h>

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

/// Creates a fresh directory under the system's temporary directory, makes it the working
/// directory for the lifetime of the object, and removes it afterwards.
class ScopedWorkDir {
 public:
  ScopedWorkDir() : previous_(std::filesystem::current_path()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "solbound-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~ScopedWorkDir() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScopedWorkDir(const ScopedWorkDir&) = delete;
  ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

/// Copies the three-point fixture (150, 1500 and 4500 MHz, tests/data/driver/three-points) into
/// the working directory.
inline void copyThreePoints() {
  namespace fs = std::filesystem;
  const fs::path source = fs::path(SOLBOUND_SOURCE_DIR) / "tests/data/driver/three-points";
  for (const auto& entry : fs::directory_iterator(source)) {
    fs::copy_file(entry.path(), entry.path().filename(), fs::copy_options::overwrite_existing);
  }
}

}  // namespace solbound::test
