#pragma once
// Shared by the fuzz targets: a private scratch run folder for the whole fuzzing process, and
// small helpers to fill it, read it and empty it between inputs.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "files/runFolder.hpp"

namespace solbound::fuzz {

/// Stops the fuzzer with a message when a property of the program does not hold; libFuzzer
/// keeps the input that caused it.
[[noreturn]] inline void violated(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "property violated: %s\n%.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

/// The scratch run folder of the fuzzing process: a fresh directory under $TMPDIR (or /tmp),
/// created at the first use and removed at a normal exit. Each input's files are written there
/// and the program is given it as its run folder, while libFuzzer reads and writes its corpus and
/// artifact paths relative to the directory it was started in (the working directory is never
/// changed). A crash leaves the directory behind; the input that caused it is what libFuzzer
/// keeps.
class Scratch {
 public:
  static const Scratch& get() {
    static const Scratch scratch;
    return scratch;
  }
  const std::filesystem::path& path() const { return path_; }
  const RunFolder& folder() const { return *folder_; }

 private:
  Scratch() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/solbound-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror(pattern.c_str());
      std::abort();
    }
    path_ = pattern;
    folder_ = std::make_unique<RunFolder>(pattern);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(get().path(), ignored);
    });
  }
  std::filesystem::path path_;
  std::unique_ptr<RunFolder> folder_;
};

/// The file `name` of the scratch folder.
inline std::filesystem::path scratchFile(const std::string& name) {
  return Scratch::get().path() / name;
}

/// Removes everything in the scratch folder.
inline void emptyScratch() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Scratch::get().path(), ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

/// Writes the file `name` of the scratch folder.
inline void writeFile(const char* name, std::string_view bytes) {
  const int fd =
      ::openat(Scratch::get().folder().fd(), name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) violated("the scratch directory accepts the input files");
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) violated("the scratch directory accepts the input files");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
}

/// The whole file; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& path) {
  std::string text;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return text;
  char buffer[8192];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  std::fclose(file);
  return text;
}

/// Sends the program's console output (standard output) to /dev/null, so that millions of runs
/// do not flood the fuzzer's log. libFuzzer and the sanitizers report on standard error.
inline void silenceStandardOutput() {
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::perror("solbound fuzz: stdout");
}

}  // namespace solbound::fuzz
