#include "plot/plotMain.hpp"

#include <filesystem>
#include <system_error>

#include "common/exitStatus.hpp"

#include "plot/report.hpp"
#include "plot/runData.hpp"
#include "plot/runFiles.hpp"

namespace solbound::plot {
namespace {

constexpr const char* kUsage =
    "usage: solbound-plot [DIR]\n"
    "Reads the finished run in DIR (default: the current directory) and writes report.html\n"
    "with every chart inline, and each chart as an SVG file in the folder report/, into DIR.\n";

constexpr const char* kProgram = "solbound-plot: ";

}  // namespace

int runPlot(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() == 1 && (arguments[0] == "-h" || arguments[0] == "--help")) {
    out << kUsage;
    return kExitDone;
  }
  if (arguments.size() > 1 || (arguments.size() == 1 && arguments[0].starts_with("-"))) {
    err << kProgram << "expects at most one argument, the directory of a run (see --help)\n";
    return kExitUsageFailure;
  }
  const std::filesystem::path dir =
      arguments.empty() ? std::filesystem::path() : std::filesystem::path(arguments[0]);
  std::error_code error;
  if (!dir.empty() && !std::filesystem::is_directory(dir, error)) {
    err << kProgram << displayName(dir) << ": not a directory\n";
    return kExitInputFailure;
  }
  try {
    const FinishedRun run = readRun(dir);
    writeReport(dir, buildReport(run));
  } catch (const InputError& failure) {
    err << kProgram << failure.what() << "\n";
    return kExitInputFailure;
  } catch (const OutputError& failure) {
    err << kProgram << failure.what() << "\n";
    return kExitOutputFailure;
  }
  return kExitDone;
}

}  // namespace solbound::plot
