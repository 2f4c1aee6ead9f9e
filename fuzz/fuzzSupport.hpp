#pragma once
// Shared by the fuzz targets: a private scratch directory that is the working directory of the
// whole fuzzing process, and small helpers to fill it, read it and empty it between inputs.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace solbound::fuzz {

/// Stops the fuzzer with a message when a property of the program does not hold; libFuzzer
/// keeps the input that caused it.
[[noreturn]] inline void violated(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "property violated: %s\n%.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

/// A fresh directory under $TMPDIR (or /tmp), created at the first use and removed at a normal
/// exit. Each input is run with it as the working directory (`InScratchDirectory`), so that the
/// program under test sees only the files a target writes there, while libFuzzer reads and writes
/// its corpus and artifact paths relative to the directory it was started in. A crash leaves the
/// directory behind; the input that caused it is what libFuzzer keeps.
class InScratchDirectory {
 public:
  InScratchDirectory() {
    static const int scratch = openScratchDirectory();
    original_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (original_ < 0 || ::fchdir(scratch) != 0) fatal("entering the scratch directory");
  }
  ~InScratchDirectory() {
    if (::fchdir(original_) != 0) fatal("leaving the scratch directory");
    ::close(original_);
  }
  InScratchDirectory(const InScratchDirectory&) = delete;
  InScratchDirectory& operator=(const InScratchDirectory&) = delete;

 private:
  [[noreturn]] static void fatal(const char* what) {
    std::perror(what);
    std::abort();
  }
  static int openScratchDirectory() {
    static std::string path;
    const char* base = std::getenv("TMPDIR");
    path = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/solbound-fuzz-XXXXXX";
    if (::mkdtemp(path.data()) == nullptr) fatal(path.c_str());
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    });
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fatal(path.c_str());
    return fd;
  }
  int original_ = -1;
};

/// Removes everything in the working directory.
inline void emptyWorkingDirectory() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(".", ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

inline void writeFile(const char* name, std::string_view bytes) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
