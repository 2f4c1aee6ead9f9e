// solbound: uncertainty of a one-port reflection measurement after a short-open-load
// calibration. It evaluates the files of the run folder given, or of the working directory, or
// of many folders at once.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <thread>
#include <vector>

#include "common/evaluationOptions.hpp"
#include "common/exitStatus.hpp"
#include "common/runFailure.hpp"
#include "driver/runBatch.hpp"
#include "driver/runEvaluation.hpp"
#include "driver/standardStreams.hpp"

namespace {

constexpr const char* kUsage =
    "usage: solbound [--exact-bounds | --rigorous-bounds] [--legacy-magnitude-side]\n"
    "       [--jobs N] [DIR...]\n"
    "       | --recover [DIR] | --help | --version\n";

constexpr const char* kHelp =
    "usage: solbound [--exact-bounds | --rigorous-bounds] [--legacy-magnitude-side]\n"
    "       [--jobs N] [DIR...]\n"
    "       | --recover [DIR] | --help | --version\n"
    "\n"
    "Evaluates the uncertainty of a one-port reflection measurement corrected by a\n"
    "short-open-load calibration, in the run folder DIR (default: the current\n"
    "directory), which holds:\n"
    "  INPUT.TXT   result mode (0 reflection, 1 impedance), number of points, the bounds\n"
    "              of the standards (a magnitude deviation is the largest loss of a\n"
    "              passive standard's magnitude below 1), the display-resolution factor\n"
    "  SH.SC OP.OC LD.LD ME.ME   raw readings of short, open, load and device\n"
    "              (frequency in MHz, magnitude in dB, phase in degrees)\n"
    "It writes there:\n"
    "  RTEVO.TXT   per point: value, real and imaginary parts with their bounds\n"
    "  PTEVO.TXT   per point: magnitude and phase (radians) with their bounds\n"
    "  <f>R.TXT    per point: result value, region polygon, edges and the eight bounds\n"
    "  <f>A.TXT    per point: the corner arcs of the region\n"
    "  TEMP.TXT    scratch file of the display-resolution reading\n"
    "  .solbound.jnl  (hidden) the journal through which the files above are replaced\n"
    "              (a journal naming other files is refused); per-point files of an\n"
    "              earlier run on another grid are left and named on standard error\n"
    "Options:\n"
    "  --exact-bounds  each polar bound is the exact extreme of the point's region (the\n"
    "              corner polygon widened by the disc) instead of the extreme of samples of\n"
    "              its boundary, and every bound, the rectangular ones too, is rounded\n"
    "              outward, so that each holds to the last bit. Its files differ from the\n"
    "              legacy program's. Without it a sampled polar bound is kept unless it\n"
    "              misses the region by more than 1e-3 of the region's size; then it is\n"
    "              the exact one.\n"
    "  --legacy-magnitude-side  takes each standard's magnitude from 1 up to 1 plus\n"
    "              its deviation, as the legacy program did, instead of down to 1 minus\n"
    "              it: for comparison with archived files only (their bounds can miss\n"
    "              the true value). With --exact-bounds or --rigorous-bounds too, in\n"
    "              either order.\n"
    "  --rigorous-bounds  every bound holds the exact error model, not only its\n"
    "              linearisation, for all inputs within their bounds (the readings within\n"
    "              their display resolution of their decimal text, the standards within\n"
    "              the bounds of INPUT.TXT, the magnitudes between 1 and 1 - deviation, or\n"
    "              1 + deviation with --legacy-magnitude-side): the bounds, region and arcs\n"
    "              are those of a proved enclosure of the model, rounded outward, and the\n"
    "              bounds' seven decimals are rounded outward too. A point where none can\n"
    "              be formed gets NaN bounds and a warning.\n"
    "  --recover   only finishes the result files of a run that was killed while it\n"
    "              replaced them (every run does this first by itself)\n"
    "  --jobs N    with several folders (or with --jobs, one): each folder is a run of its\n"
    "              own, N at a time (default: the cores); standard output holds each\n"
    "              folder's console lines in the order given, standard error one line per\n"
    "              folder that failed or warned, a progress line on a terminal, and the\n"
    "              folders per exit status; the status is the first failing folder's.\n"
    "Warnings (inputs that disagree, a negative bound, points whose region or value is\n"
    "degenerate, points where the exact error model lies more than 10 % of the region's\n"
    "size beyond the first-order region) and a closing line with the counts of the run\n"
    "go to standard error.\n"
    "Exit status: 0 done, 1 unreadable or refused input (also a DIR that cannot be\n"
    "entered, a result mode other than 0 or 1, a negative load reflection radius;\n"
    "nothing is written), 2 bad command line (an unknown option is named), 3 the result\n"
    "files could not be replaced (another run in the directory, a full disk, a link...).\n";

/// The exit status of a run whose console lines must all have been written: a console that
/// cannot take them (a full disk, a closed pipe) is an output failure too.
int finish(solbound::ExitStatus status) {
  if (status == solbound::kExitDone && (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)) {
    std::fprintf(stderr, "solbound: cannot write the console: %s\n", std::strerror(errno));
    return solbound::kExitOutputFailure;
  }
  return status;
}

/// One of the program's options (given out of place, it is an unexpected argument, not an
/// unknown option).
bool isOption(const char* arg) {
  for (const char* option : {"--exact-bounds", "--rigorous-bounds", "--legacy-magnitude-side",
                             "--recover", "--jobs", "--help", "--version"}) {
    if (std::strcmp(arg, option) == 0) return true;
  }
  return false;
}

/// What the command line asks for.
struct CommandLine {
  solbound::EvaluationOptions options;
  bool recover = false;
  bool jobsGiven = false;
  int jobs = 1;
  std::vector<const char*> folders;
  /// More than one folder, or --jobs: each folder a run of its own, on several threads.
  bool batch() const { return jobsGiven || folders.size() > 1; }
};

/// The number of --jobs: an integer from 1 to 1024; 0 when it is not one.
int jobCount(const char* text) {
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(text, &end, 10);
  const bool valid = errno == 0 && end != text && *end == '\0' && n >= 1 && n <= 1024;
  return valid ? static_cast<int>(n) : 0;
}

/// --exact-bounds or --rigorous-bounds, one of them once and not with --recover: whether `arg`
/// is taken as that.
bool takeBoundsChoice(const char* arg, CommandLine& line) {
  solbound::EvaluationOptions& options = line.options;
  if (options.exactBounds || options.rigorousBounds || line.recover) return false;
  if (std::strcmp(arg, "--exact-bounds") == 0) {
    options.exactBounds = true;
  } else if (std::strcmp(arg, "--rigorous-bounds") == 0) {
    options.rigorousBounds = true;
  } else {
    return false;
  }
  return true;
}

/// Reads the options and folders; false, with the usage on standard error, when they are not
/// understood.
bool parseCommandLine(int argc, char** argv, CommandLine& line) {
  const unsigned cores = std::thread::hardware_concurrency();
  line.jobs = cores > 0 ? static_cast<int>(cores) : 1;
  const char* refused = nullptr;
  for (int k = 1; k < argc && refused == nullptr; ++k) {
    const char* arg = argv[k];
    solbound::EvaluationOptions& options = line.options;
    const bool anOption = options.exactBounds || options.legacyMagnitudeSide ||
                          options.rigorousBounds || line.recover;
    if (takeBoundsChoice(arg, line)) continue;
    if (std::strcmp(arg, "--legacy-magnitude-side") == 0 && !options.legacyMagnitudeSide &&
        !line.recover) {
      options.legacyMagnitudeSide = true;
    } else if (std::strcmp(arg, "--recover") == 0 && !anOption) {
      line.recover = true;
    } else if (std::strcmp(arg, "--jobs") == 0 && !line.jobsGiven && k + 1 < argc &&
               jobCount(argv[k + 1]) > 0) {
      line.jobsGiven = true;
      line.jobs = jobCount(argv[++k]);
    } else if (arg[0] != '-' && arg[0] != '\0') {
      line.folders.push_back(arg);
    } else {
      refused = arg;
    }
  }
  // --recover finishes one folder; every run of a batch finishes its folder's journal first.
  if (refused == nullptr && line.recover && line.batch()) refused = "--recover";
  if (refused == nullptr) return true;
  const bool unknown = refused[0] == '-' && !isOption(refused);
  std::fprintf(stderr, "solbound: %s '%s'\n%s", unknown ? "unknown option" : "unexpected argument",
               refused, kUsage);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  solbound::prepareStandardStreams();
  // A buffer of our own, so that the console lines of a run allocate nothing.
  static char consoleBuffer[4096];
  std::setvbuf(stdout, consoleBuffer, _IOLBF, sizeof consoleBuffer);
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kHelp, stdout);
    return solbound::kExitDone;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("solbound %s\n", SOLBOUND_VERSION);
    return solbound::kExitDone;
  }
  CommandLine line;
  if (!parseCommandLine(argc, argv, line)) return solbound::kExitUsageFailure;
  if (line.batch()) return finish(solbound::runBatch(line.folders, line.options, line.jobs));
  // The run folder is part of the run's input: one that cannot be entered is unreadable input.
  try {
    const solbound::RunFolder folder(line.folders.empty() ? "." : line.folders.front());
    if (line.recover) return finish(solbound::finishInterruptedRun(folder));
    return finish(solbound::runEvaluation(folder, line.options));
  } catch (const solbound::InputFailure& failure) {
    std::fprintf(stderr, "solbound: %s\n", failure.what());
    return solbound::kExitInputFailure;
  }
}
