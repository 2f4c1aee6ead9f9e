#pragma once
// Shared by the fault tests: running the executable on a scratch run folder, its console in one
// stream.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <sys/wait.h>

#include "testSupport.hpp"

namespace solbound::test {

struct RunResult {
  int status;
  std::string console;  // standard output and standard error
};

/// Runs the program on the folder `dir`; its console goes to a file beside the folder (or to
/// `console`), so that a read-only or full folder does not get in the way.
inline RunResult runSolbound(const std::filesystem::path& dir, std::filesystem::path console = {}) {
  if (console.empty()) console = dir.string() + ".console";
  const std::string command = std::string("'") + SOLBOUND_EXECUTABLE + "' '" + dir.string() +
                              "' > '" + console.string() + "' 2>&1";
  const int raw = std::system(command.c_str());
  RunResult result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(console)};
  std::filesystem::remove(console);
  return result;
}

/// Every file of the folder `dir` but the inputs and the journal, by name.
using FileSet = std::map<std::string, std::string>;
inline FileSet resultFiles(const std::filesystem::path& dir) {
  FileSet files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name == "INPUT.TXT" || name == "SH.SC" || name == "OP.OC" || name == "LD.LD" ||
        name == "ME.ME" || name == ".solbound.jnl") {
      continue;
    }
    files[name] = entry.is_regular_file() && !entry.is_symlink() ? readFile(entry.path())
                                                                 : std::string("(not a file)");
  }
  return files;
}

/// Replaces line 1 of INPUT.TXT (the result mode).
inline void setResultMode(const std::filesystem::path& dir, int mode) {
  std::string input = readFile(dir / "INPUT.TXT");
  input = std::to_string(mode) + input.substr(input.find('\n'));
  writeFile(dir / "INPUT.TXT", input);
}

/// Writes reading files of `points` points (frequencies start + 8, start + 16, ... MHz, so that
/// every point has its own files), the three-point fixture's readings taken in turn, and an
/// INPUT.TXT with the fixture's bounds in result mode `mode`, into the folder `dir`.
inline void writeManyPoints(const std::filesystem::path& dir, int points, int mode,
                            double start = 10.0) {
  namespace fs = std::filesystem;
  const fs::path source = fs::path(SOLBOUND_SOURCE_DIR) / "tests/data/driver/three-points";
  for (const char* name : {"SH.SC", "OP.OC", "LD.LD", "ME.ME"}) {
    const std::string fixture = readFile(source / name);
    std::string values[3];
    std::size_t at = 0;
    for (std::string& v : values) {
      const std::size_t end = fixture.find('\n', at);
      v = fixture.substr(at + 8, end - at - 8);  // after the frequency field
      at = fixture.find('\n', end + 1) + 1;      // past the line after it
    }
    std::string text;
    for (int i = 0; i < points; ++i) {
      char frequency[16];
      std::snprintf(frequency, sizeof frequency, "%8.2f", start + 8.0 * (i + 1));
      text += frequency + values[i % 3] + "\n\n";
    }
    writeFile(dir / name, text);
  }
  std::string input = readFile(source / "INPUT.TXT");
  const std::size_t third = input.find('\n', input.find('\n') + 1);
  writeFile(dir / "INPUT.TXT",
            std::to_string(mode) + "\n" + std::to_string(points) + input.substr(third));
}

}  // namespace solbound::test
