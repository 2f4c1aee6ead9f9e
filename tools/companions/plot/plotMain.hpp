#pragma once
// The command line of solbound-plot: `solbound-plot [--monte-carlo N [--seed S]] [DIR]`.

#include <ostream>
#include <string>
#include <vector>

namespace solbound::plot {

/// Reads the run in the directory named by the one argument that is not an option (the current
/// directory when there is none) and writes its report there, with the check by draws when
/// --monte-carlo asks for it. On failure writes one line to `err` (a usage failure: the line
/// naming it, then the usage line) and returns the project's exit status for it (1: a run file
/// is missing or malformed, 2: the command line was not understood, an unknown option named,
/// 3: the report could not be written); nothing of the report is written then. `arguments`
/// excludes the program name. "-h" or "--help" prints the usage to `out`, "--version" the
/// version.
int runPlot(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace solbound::plot
