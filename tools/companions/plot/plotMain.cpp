/*
 * Runs the command line from the arguments to an exit status. parseOptions checks the whole line
 * before anything is read, and reports a mistake by throwing std::invalid_argument, which runPlot
 * turns into a message and the usage line. Help and version end the run early; otherwise runPlot
 * checks the directory, reads the run, builds the report and writes it. Input and output failures
 * arrive as separate exception types, so that each gets its own exit status.
 */
#include "plot/plotMain.hpp"

#include <charconv>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "common/exitStatus.hpp"

#include "files/resultFiles.hpp"
#include "plot/report.hpp"
#include "plot/runData.hpp"

namespace solbound::plot {
namespace {

// Printed alone after a usage failure and ahead of kHelp for --help, which is why kHelp opens with
// an empty line.
constexpr const char* kUsageLine =
    "usage: solbound-plot [--monte-carlo N [--seed S]] [DIR] | --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "Reads the finished run in DIR (default: the current directory) and writes into DIR:\n"
    "  report.html   the report: settings, notes, charts over frequency, Smith chart,\n"
    "                summary table, a point picker and every point's uncertainty region\n"
    "  report/       each chart as an SVG file, and results.csv (one row per point:\n"
    "                frequency in Hz, value, bounds, standard uncertainties, notes)\n"
    "The run's own files are not touched. Where its inputs (INPUT.TXT and the four reading\n"
    "files) are still there, each region chart shows the 95 % coverage ellipse of the\n"
    "first-order covariance (k = 2.45, which assumes a bivariate normal distribution).\n"
    "Options:\n"
    "  --monte-carlo N  checks every region by N random draws per point of every input\n"
    "                quantity within its bounds, each carried through the exact error model;\n"
    "                the report gives the share of draws inside the region and inside the\n"
    "                ellipse, and marks the points where a draw falls outside the region\n"
    "  --seed S      the seed of those draws (default 1): the same seed, the same report\n"
    "  --help        prints this text\n"
    "  --version     prints the version\n"
    "Exit status: 0 done, 1 a run file missing or malformed, 2 bad command line, 3 the\n"
    "report could not be written.\n";

constexpr const char* kProgram = "solbound-plot: ";

struct PlotOptions {
  bool help = false;
  bool version = false;
  // Empty when no directory was named; runPlot then works with an empty path, the current
  // directory.
  std::optional<std::string> dir;
  DrawRequest draws;
};

// Accepts the text only if it is a number from end to end: "12x", "-1", an empty text and a number
// beyond 64 bits all give nothing.
std::optional<std::uint64_t> countOf(const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || ptr != end || text.empty()) return std::nullopt;
  return value;
}

/// The options of the command line; throws the usage failure's message.
PlotOptions parseOptions(const std::vector<std::string>& arguments) {
  PlotOptions options;
  // Remembers the option itself, because a seed equal to the default could not be told from one
  // that was never given.
  bool seedGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--version") {
      options.version = true;
    } else if (a == "--monte-carlo" || a == "--seed") {
      if (i + 1 == arguments.size()) throw std::invalid_argument(a + " needs a number");
      // Steps over the number, so the loop does not take it for a directory. From here on
      // arguments[i] is the number's text, as the message below expects, while `a` still names the
      // option.
      const std::optional<std::uint64_t> n = countOf(arguments[++i]);
      // Only the number of draws has a range; a seed may be any unsigned 64-bit number, 0
      // included.
      if (!n || (a == "--monte-carlo" && (*n == 0 || *n > kMostDraws))) {
        throw std::invalid_argument(a + " takes a whole number" +
                                    (a == "--monte-carlo" ? " from 1 to 10000000" : "") +
                                    ", not '" + arguments[i] + "'");
      }
      (a == "--seed" ? options.draws.seed : options.draws.draws) = *n;
      seedGiven = seedGiven || a == "--seed";
    } else if (a.starts_with("-")) {
      // Applies to anything with a leading dash, so a directory named that way has to be written
      // with a path, such as ./-run.
      throw std::invalid_argument("unknown option '" + a + "'");
    } else if (options.dir) {
      throw std::invalid_argument("expects at most one directory, the run's");
    } else {
      options.dir = a;
    }
  }
  // Checked after the loop, so that --seed may stand before --monte-carlo. A count of 0 means that
  // no draws were asked for, as the option itself refuses 0.
  if (seedGiven && options.draws.draws == 0) {
    throw std::invalid_argument("--seed is for the draws of --monte-carlo");
  }
  return options;
}

}  // namespace

int runPlot(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  PlotOptions options;
  try {
    options = parseOptions(arguments);
  } catch (const std::invalid_argument& failure) {
    err << kProgram << failure.what() << "\n" << kUsageLine;
    return kExitUsageFailure;
  }
  // Reached only with a valid command line: --help beside an unknown option is still a usage
  // failure. With both --help and --version, the help wins.
  if (options.help) {
    out << kUsageLine << kHelp;
    return kExitDone;
  }
  if (options.version) {
    out << programAndVersion() << "\n";
    return kExitDone;
  }
  const std::filesystem::path dir =
      options.dir ? std::filesystem::path(*options.dir) : std::filesystem::path();
  std::error_code error;
  // The overload with an error code does not throw; a path that cannot be examined counts as not a
  // directory. The empty path skips the test.
  if (!dir.empty() && !std::filesystem::is_directory(dir, error)) {
    err << kProgram << displayName(dir) << ": not a directory\n";
    return kExitInputFailure;
  }
  try {
    const FinishedRun run = readRun(dir, options.draws);
    // The report is built completely before writeReport starts, so an InputError from reading or
    // building comes before any of it is written.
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
