#pragma once
// Shared by the fault tests: running the executable in the current scratch directory, and the
// three-point fixture.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "testSupport.hpp"

namespace solbound::test {

struct RunResult {
  int status;
  std::string console;  // standard output and standard error
};

/// Runs the program in the working directory; its console goes to a file beside the directory,
/// so that a read-only working directory does not get in the way.
inline RunResult runSolbound() {
  const std::filesystem::path console = std::filesystem::current_path().string() + ".console";
  const std::string command =
      std::string("'") + SOLBOUND_EXECUTABLE + "' > '" + console.string() + "' 2>&1";
  const int raw = std::system(command.c_str());
  RunResult result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(console)};
  std::filesystem::remove(console);
  return result;
}

/// Copies the three-point fixture (150, 1500 and 4500 MHz) into the working directory.
inline void copyThreePoints() {
  namespace fs = std::filesystem;
  const fs::path source = fs::path(SOLBOUND_SOURCE_DIR) / "tests/data/driver/three-points";
  for (const auto& entry : fs::directory_iterator(source)) {
    fs::copy_file(entry.path(), entry.path().filename(), fs::copy_options::overwrite_existing);
  }
}

}  // namespace solbound::test
