#include "driver/runEvaluation.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <span>

#include "common/runFailure.hpp"
#include "driver/runDiagnostics.hpp"
#include "evaluation/evaluatePoint.hpp"
#include "files/earlierPointFiles.hpp"
#include "files/fileLayout.hpp"
#include "files/pointLabel.hpp"
#include "files/resultFiles.hpp"
#include "files/resultJournal.hpp"
#include "files/resultSet.hpp"
#include "input/runInput.hpp"

namespace solbound {
namespace {

/// Everything a run holds, in fixed-size storage for the whole run.
struct RunState {
  explicit RunState(const RunConsole& c) : console(c), diagnostics(c.err) {}
  RunConsole console;
  RunInput input;
  EvaluationOptions options;  // beside the input's settings, from the command line
  // Only the last of the points whose frequencies share an integer part keeps its files.
  OneBased<bool, kMaxFrequencyPoints> keepsItsFiles;
  TextBuffer rectangularFile, polarFile;
  RunDiagnostics diagnostics;
};

/// The console line for each edge of the region whose two corners coincide.
constexpr const char* kZeroLengthEdgeLine = " E R R O R   IN   P O I N T S\n";

/// True when the result value is a number but a bound is not: the settings' products with the
/// sensitivities went beyond single precision.
bool boundsOverflow(const PointEvaluation& p) {
  const auto finite = [](float v) { return std::isfinite(v); };
  const float values[] = {
      p.rectangular.lowerReal,      p.rectangular.upperReal, p.rectangular.lowerImaginary,
      p.rectangular.upperImaginary, p.polar.lowerMagnitude,  p.polar.upperMagnitude,
      p.polar.lowerPhase,           p.polar.upperPhase,      p.region.discRadius};
  return finite(p.resultValue.re) && finite(p.resultValue.im) &&
         !std::all_of(std::begin(values), std::end(values), finite);
}

/// Evaluates point i and writes its two summary lines and its two files into the result set.
void evaluateAndWritePoint(RunState& s, ResultSet& results, int i) {
  const float frequency = s.input.frequencies[i];
  const PointReadings& readings = s.input.readings[i];
  const RunSettings& settings = s.input.settings;
  const EvaluationOptions& options = s.options;
  const PointEvaluation p = options.rigorousBounds
                                ? evaluateRigorousPoint(readings, s.input.readingValues[i],
                                                        s.input.halfWidths[i], settings, options)
                                      .point
                                : evaluatePoint(readings, s.input.halfWidths[i], settings, options);
  // A point without an enclosure has NaN bounds by design: it is named below, not refused.
  if (p.enclosureFailure == EnclosureFailure::kNone && boundsOverflow(p)) {
    throw RunDiagnostics::boundsBeyondSinglePrecision(i, frequency, s.input.settings,
                                                      s.input.halfWidths[i]);
  }
  // The console line of each zero-length edge of the region, each followed by what it means.
  for (int e = 0; e < p.region.zeroLengthEdges; ++e) {
    std::fputs(kZeroLengthEdgeLine, s.console.out);
    std::fflush(s.console.out);
    s.diagnostics.zeroLengthEdge(i, frequency);
  }
  s.diagnostics.undefinedResult(i, frequency, readings, settings.resultMode, p.correctedGamma,
                                p.resultValue);
  s.diagnostics.noEnclosure(i, frequency, p.enclosureFailure);
  s.diagnostics.firstOrderExcess(i, frequency, p.firstOrderExcess);
  // The rigorous bounds must hold as written: their text is rounded outward too.
  const BoundRounding boundText =
      options.rigorousBounds ? BoundRounding::kOutward : BoundRounding::kNearest;
  appendRectangularLine(s.rectangularFile, frequency, p.resultValue, p.rectangular, boundText);
  appendPolarLine(s.polarFile, frequency, p.resultValue, p.polar, boundText);
  if (!s.keepsItsFiles[i]) return;
  PointLabel regionLabel(frequency);
  PointLabel arcLabel(frequency);
  const PointRegion& r = p.region;
  writePointFiles(results, regionLabel.fileName(kRegionFileSuffix),
                  arcLabel.fileName(kArcFileSuffix),
                  {r.resultValue, r.widened, r.edges, r.arcs, p.rectangular, p.polar, boundText});
}

/// Marks, for every point, whether no later point writes files of the same name.
void markPointsThatKeepTheirFiles(RunState& s) {
  const int n = s.input.settings.pointCount;
  OneBased<std::int32_t, kMaxFrequencyPoints> whole;
  for (int i = 1; i <= n; ++i) whole[i] = integerPart(s.input.frequencies[i]);
  for (int i = 1; i <= n; ++i) {
    s.keepsItsFiles[i] = true;
    for (int j = i + 1; j <= n && s.keepsItsFiles[i]; ++j) {
      s.keepsItsFiles[i] = whole[j] != whole[i];
    }
  }
}

/// What finishing an interrupted run did, on `err`; false when there was nothing to do.
bool reportFinishedRun(std::FILE* err, const ResultJournal& journal, std::size_t files,
                       const char* when) {
  if (files > 0) {
    std::fprintf(err, "solbound: finished replacing the %zu result files of an interrupted run%s\n",
                 files, when);
  }
  const std::size_t removed = journal.removedFiles();
  if (removed > 0) {
    std::fprintf(err,
                 "solbound: removed the %zu empty file%s that an interrupted run had created "
                 "before it replaced anything%s\n",
                 removed, removed == 1 ? "" : "s", when);
  }
  return files > 0 || removed > 0;
}

/// The console line of a failure; on standard error when the console itself failed.
void reportFailure(const RunConsole& console, const std::exception& failure) {
  std::fflush(console.out);
  std::fprintf(console.out, "solbound: %s\n", failure.what());
  if (std::fflush(console.out) != 0 || std::ferror(console.out) != 0) {
    std::fprintf(console.err, "solbound: %s\n", failure.what());
  }
}

/// The run of `folder`; the number of points evaluated.
int run(RunState& s, const RunFolder& folder, const EvaluationOptions& options,
        ResultJournal& journal) {
  // The results of a run killed while it replaced its files are completed before anything else.
  reportFinishedRun(s.console.err, journal, journal.finishInterruptedRun(), " first");
  s.input = readRunInput(folder);
  RunInput& in = s.input;
  s.options = options;
  const int n = in.settings.pointCount;
  s.diagnostics.negativeBounds(in.settings, options.magnitudeSide());
  s.diagnostics.differentGrid(kShortReadingFile, in.shortFrequencies, in.frequencies, n);
  s.diagnostics.differentGrid(kOpenReadingFile, in.openFrequencies, in.frequencies, n);
  s.diagnostics.differentGrid(kLoadReadingFile, in.loadFrequencies, in.frequencies, n);

  // Every file's new bytes are made in memory first (storage sized once for the run), then
  // the journal replaces the result files as a whole.
  ResultSet results(n);
  if (n > 0) results.addFile(kScratchFile, in.scratchLine.view());
  const std::size_t summaryRoom = ResultSet::summaryCapacity(n);
  const auto summaries = std::make_unique_for_overwrite<char[]>(2 * summaryRoom + 1);
  s.rectangularFile = TextBuffer(summaries.get(), summaryRoom);
  s.polarFile = TextBuffer(summaries.get() + summaryRoom, summaryRoom);
  markPointsThatKeepTheirFiles(s);
  for (int i = 1; i <= n; ++i) evaluateAndWritePoint(s, results, i);
  // The console lines are part of the run's report: a console that cannot take them stops the
  // run like any other output that cannot be written.
  if (std::fflush(s.console.out) != 0 || std::ferror(s.console.out) != 0) {
    throw OutputFailure(std::string("cannot write the console: ") + std::strerror(errno) +
                        "; nothing was replaced");
  }
  // Without points a summary file is created empty where missing and otherwise left as it is.
  const unsigned flags = n > 0 ? 0U : journalLayout::kKeepExisting;
  results.addFile(kRectangularFile, s.rectangularFile.view(), flags);
  results.addFile(kPolarFile, s.polarFile.view(), flags);
  journal.replaceResults(results);
  s.diagnostics.sharedFileNames(in.frequencies, n);
  if (n > 0) {
    s.diagnostics.earlierPointFiles(earlierPointFiles(
        folder.fd(), std::span<const float>(&in.frequencies[1], static_cast<std::size_t>(n))));
  }
  // A count below 0 reads no point; a run without points writes no file.
  int filesWritten = n > 0 ? 2 : 0;
  for (int i = 1; i <= n; ++i) filesWritten += s.keepsItsFiles[i] ? 2 : 0;
  s.diagnostics.closeRun(n > 0 ? n : 0, filesWritten);
  return n > 0 ? n : 0;
}

/// The run of `folder` with its own state and journal; failures raised.
int runOn(const RunFolder& folder, const EvaluationOptions& options, const RunConsole& console) {
  // Held on the heap: a run's state is large for the stack of a batch's thread.
  const auto state = std::make_unique<RunState>(console);
  ResultJournal journal(folder.fd());
  return run(*state, folder, options, journal);
}

}  // namespace

RunOutcome runWithConsole(const RunFolder& folder, const EvaluationOptions& options,
                          const RunConsole& console) {
  RunOutcome outcome;
  try {
    outcome.points = runOn(folder, options, console);
  } catch (const InputFailure& failure) {
    reportFailure(console, failure);
    outcome = {kExitInputFailure, 0, failure.what()};
  } catch (const OutputFailure& failure) {
    reportFailure(console, failure);
    outcome = {kExitOutputFailure, 0, failure.what()};
  }
  return outcome;
}

void evaluateRun(const RunFolder& folder, const EvaluationOptions& options) {
  (void)runOn(folder, options, RunConsole{});
}

ExitStatus runEvaluation(const RunFolder& folder, const EvaluationOptions& options) {
  return runWithConsole(folder, options, RunConsole{}).status;
}

ExitStatus finishInterruptedRun(const RunFolder& folder) {
  ResultJournal journal(folder.fd());
  const RunConsole console;
  try {
    if (!reportFinishedRun(console.err, journal, journal.finishInterruptedRun(), "")) {
      std::fputs("solbound: no interrupted run to finish\n", console.err);
    }
    return kExitDone;
  } catch (const OutputFailure& failure) {
    reportFailure(console, failure);
    return kExitOutputFailure;
  }
}

}  // namespace solbound
