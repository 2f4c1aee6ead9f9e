#include "driver/runEvaluation.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "driver/deriveResolutionHalfWidths.hpp"
#include "driver/evaluatePoint.hpp"
#include "driver/pointLabel.hpp"
#include "driver/readReadingFile.hpp"
#include "driver/readRunSettings.hpp"
#include "driver/resultFiles.hpp"
#include "driver/resultJournal.hpp"
#include "driver/resultSet.hpp"
#include "driver/runDiagnostics.hpp"
#include "driver/runFailure.hpp"
#include "region/widenByDisc.hpp"

namespace solbound {
namespace {

/// Everything a run holds, in fixed-size storage for the whole run.
struct RunState {
  RunSettings settings;
  ReadingArray shortReadings, openReadings, loadReadings, deviceReadings;
  PointArray frequencies;
  PointArray shortFrequencies, openFrequencies, loadFrequencies;  // compared with ME.ME's only
  PointArray deviceDbResolution, shortDbResolution, loadDbResolution, openDbResolution;
  PointArray deviceDegResolution, shortDegResolution, loadDegResolution, openDegResolution;
  PointEvaluation point;
  // Only the last of the points whose frequencies share an integer part keeps its files.
  OneBased<bool, kMaxFrequencyPoints> keepsItsFiles;
  TextBuffer rectangularFile, polarFile;
  RunDiagnostics diagnostics;
};

/// Evaluates point i and writes its two summary lines and its two files into the result set.
void evaluateAndWritePoint(RunState& s, ResultSet& results, int i) {
  const PointReadings readings{s.shortReadings[i], s.loadReadings[i], s.openReadings[i],
                               s.deviceReadings[i]};
  const PointHalfWidths halfWidths{s.deviceDbResolution[i],  s.shortDbResolution[i],
                                   s.loadDbResolution[i],    s.openDbResolution[i],
                                   s.deviceDegResolution[i], s.shortDegResolution[i],
                                   s.loadDegResolution[i],   s.openDegResolution[i]};
  PointEvaluation& p = s.point;
  evaluatePoint(s.settings, readings, halfWidths, p);
  // The console line of each zero-length edge of the region, each followed by what it means.
  const int zeroLengthEdges = countZeroLengthEdges(p.inputPolygon, p.countBeforeWidening);
  for (int e = 0; e < zeroLengthEdges; ++e) {
    std::fputs(" E R R O R   IN   P O I N T S\n", stdout);
    std::fflush(stdout);
    s.diagnostics.zeroLengthEdge(i, s.frequencies[i]);
  }
  s.diagnostics.undefinedResult(i, s.frequencies[i], readings, s.settings.resultMode,
                                p.correctedGamma, p.resultValue);
  appendRectangularLine(s.rectangularFile, s.frequencies[i], p.resultValue, p.rectangular);
  appendPolarLine(s.polarFile, s.frequencies[i], p.resultValue, p.polar);
  if (!s.keepsItsFiles[i]) return;
  PointLabel regionLabel(s.frequencies[i]);
  PointLabel arcLabel(s.frequencies[i]);
  writePointFiles(results, regionLabel.fileName("R.TXT"), arcLabel.fileName("A.TXT"), p.resultValue,
                  p.workPolygon, p.vertexCount, p.edges, p.arcs, p.rectangular, p.polar);
}

/// Marks, for every point, whether no later point writes files of the same name.
void markPointsThatKeepTheirFiles(RunState& s) {
  const int n = s.settings.pointCount;
  OneBased<std::int32_t, kMaxFrequencyPoints> whole;
  for (int i = 1; i <= n; ++i) whole[i] = integerPart(s.frequencies[i]);
  for (int i = 1; i <= n; ++i) {
    s.keepsItsFiles[i] = true;
    for (int j = i + 1; j <= n && s.keepsItsFiles[i]; ++j) {
      s.keepsItsFiles[i] = whole[j] != whole[i];
    }
  }
}

void reportFinishedRun(std::size_t files, const char* when) {
  std::fprintf(stderr,
               "solbound: finished replacing the %zu result files of an interrupted run%s\n", files,
               when);
}

/// The console line of an output failure; on standard error when the console itself failed.
void reportOutputFailure(const OutputFailure& failure) {
  std::printf("solbound: %s\n", failure.what());
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "solbound: %s\n", failure.what());
  }
}

RunStatus run(RunState& s, const RunOptions& options, ResultJournal& journal) {
  // The results of a run killed while it replaced its files are completed before anything else.
  const std::size_t finished = journal.finishInterruptedRun();
  if (finished > 0) reportFinishedRun(finished, " first");
  s.settings = readRunSettings();
  s.settings.exactBounds = options.exactBounds;
  if (s.settings.resultMode < 0 || s.settings.resultMode > 1) {
    s.diagnostics.invalidResultMode(s.settings.resultMode);
    s.diagnostics.closeRun(0, 0);
    return kRunCompleted;
  }
  const int n = s.settings.pointCount;
  if (n > kMaxFrequencyPoints) {
    throw InputFailure("INPUT.TXT: expected at most " + std::to_string(kMaxFrequencyPoints) +
                       " frequency points, found " + std::to_string(n));
  }
  readReadingFile("SH.SC", n, s.shortReadings, &s.shortFrequencies, FrequencyUse::kCompared);
  readReadingFile("OP.OC", n, s.openReadings, &s.openFrequencies, FrequencyUse::kCompared);
  readReadingFile("LD.LD", n, s.loadReadings, &s.loadFrequencies, FrequencyUse::kCompared);
  readReadingFile("ME.ME", n, s.deviceReadings, &s.frequencies);
  const ScratchLine scratch = deriveResolutionHalfWidths(
      n, s.settings.resolutionFactor, s.deviceDbResolution, s.shortDbResolution, s.loadDbResolution,
      s.openDbResolution, s.deviceDegResolution, s.shortDegResolution, s.loadDegResolution,
      s.openDegResolution);

  s.diagnostics.negativeBounds(s.settings);
  s.diagnostics.differentGrid("SH.SC", s.shortFrequencies, s.frequencies, n);
  s.diagnostics.differentGrid("OP.OC", s.openFrequencies, s.frequencies, n);
  s.diagnostics.differentGrid("LD.LD", s.loadFrequencies, s.frequencies, n);

  // Every file's new bytes are made in memory first (storage sized once for the run), then
  // the journal replaces the result files as a whole.
  ResultSet results(n);
  if (n > 0) results.addFile("TEMP.TXT", scratch.view());
  const std::size_t summaryRoom = ResultSet::summaryCapacity(n);
  const auto summaries = std::make_unique_for_overwrite<char[]>(2 * summaryRoom + 1);
  s.rectangularFile = TextBuffer(summaries.get(), summaryRoom);
  s.polarFile = TextBuffer(summaries.get() + summaryRoom, summaryRoom);
  markPointsThatKeepTheirFiles(s);
  for (int i = 1; i <= n; ++i) evaluateAndWritePoint(s, results, i);
  // The console lines are part of the run's report: a console that cannot take them stops the
  // run like any other output that cannot be written.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    throw OutputFailure(std::string("cannot write the console: ") + std::strerror(errno) +
                        "; nothing was replaced");
  }
  // Without points a summary file is created empty where missing and otherwise left as it is.
  const unsigned flags = n > 0 ? 0U : journalLayout::kKeepExisting;
  results.addFile("RTEVO.TXT", s.rectangularFile.view(), flags);
  results.addFile("PTEVO.TXT", s.polarFile.view(), flags);
  journal.replaceResults(results);
  s.diagnostics.sharedFileNames(s.frequencies, n);
  // A count below 0 reads no point; a run without points writes no file.
  int filesWritten = n > 0 ? 2 : 0;
  for (int i = 1; i <= n; ++i) filesWritten += s.keepsItsFiles[i] ? 2 : 0;
  s.diagnostics.closeRun(n > 0 ? n : 0, filesWritten);
  return kRunCompleted;
}

}  // namespace

RunStatus runEvaluation(const RunOptions& options) {
  RunState state;
  ResultJournal journal;
  try {
    return run(state, options, journal);
  } catch (const InputFailure& failure) {
    std::fflush(stdout);
    std::printf("solbound: %s\n", failure.what());
    return kInputFailure;
  } catch (const OutputFailure& failure) {
    reportOutputFailure(failure);
    return kOutputFailure;
  }
}

RunStatus finishInterruptedRun() {
  ResultJournal journal;
  try {
    const std::size_t finished = journal.finishInterruptedRun();
    if (finished > 0) {
      reportFinishedRun(finished, "");
    } else {
      std::fputs("solbound: no interrupted run to finish\n", stderr);
    }
    return kRunCompleted;
  } catch (const OutputFailure& failure) {
    reportOutputFailure(failure);
    return kOutputFailure;
  }
}

}  // namespace solbound
