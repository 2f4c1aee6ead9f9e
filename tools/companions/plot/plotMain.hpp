#pragma once
// The command line of solbound-plot: `solbound-plot [DIR]`.

#include <ostream>
#include <string>
#include <vector>

namespace solbound::plot {

/// Reads the run in the directory named by the only argument (the current directory when there
/// is none) and writes its report there. On failure writes one line to `err` and returns the
/// project's exit status for it (1: a run file is missing or malformed, 2: the command line
/// was not understood, 3: the report could not be written); nothing of the report is written
/// then. `arguments` excludes the program
/// name. "-h" or "--help" prints the usage to `out`.
int runPlot(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace solbound::plot
