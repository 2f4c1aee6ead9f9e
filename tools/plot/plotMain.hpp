#pragma once
// The command line of solbound-plot: `solbound-plot [DIR]`.

#include <ostream>
#include <string>
#include <vector>

namespace solbound::plot {

/// Exit statuses of the command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadRun = 1;          // a run file is missing or malformed
inline constexpr int kExitCannotWrite = 3;     // the report could not be written
inline constexpr int kExitBadCommandLine = 2;  // more than one argument, or an unknown option

/// Reads the run in the directory named by the only argument (the current directory when there
/// is none) and writes its report there. On failure writes one line to `err` and returns a
/// non-zero status; nothing of the report is written then. `arguments` excludes the program
/// name. "-h" or "--help" prints the usage to `out`.
int runPlot(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace solbound::plot
