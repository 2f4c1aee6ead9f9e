#pragma once
// Shared by the fault tests: running the executable in the current scratch directory, its
// console in one stream.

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

}  // namespace solbound::test
