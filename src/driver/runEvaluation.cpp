#include "driver/runEvaluation.hpp"

#include <cstdio>

#include "driver/deriveResolutionHalfWidths.hpp"
#include "driver/evaluatePoint.hpp"
#include "driver/outputFile.hpp"
#include "driver/pointLabel.hpp"
#include "driver/readReadingFile.hpp"
#include "driver/readRunSettings.hpp"
#include "driver/resultFiles.hpp"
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
  OutputFile rectangularFile, polarFile;
  RunDiagnostics diagnostics;
};

/// Evaluates point i and writes its two summary lines and its two files.
void evaluateAndWritePoint(RunState& s, int i) {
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
  PointLabel regionLabel(s.frequencies[i]);
  PointLabel arcLabel(s.frequencies[i]);
  writePointFiles(regionLabel.fileName("R.TXT"), arcLabel.fileName("A.TXT"), p.resultValue,
                  p.workPolygon, p.vertexCount, p.edges, p.arcs, p.rectangular, p.polar);
}

RunStatus run(RunState& s, const RunOptions& options) {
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
  deriveResolutionHalfWidths(n, s.settings.resolutionFactor, s.deviceDbResolution,
                             s.shortDbResolution, s.loadDbResolution, s.openDbResolution,
                             s.deviceDegResolution, s.shortDegResolution, s.loadDegResolution,
                             s.openDegResolution);

  s.diagnostics.negativeBounds(s.settings);
  s.diagnostics.differentGrid("SH.SC", s.shortFrequencies, s.frequencies, n);
  s.diagnostics.differentGrid("OP.OC", s.openFrequencies, s.frequencies, n);
  s.diagnostics.differentGrid("LD.LD", s.loadFrequencies, s.frequencies, n);

  s.rectangularFile.open("RTEVO.TXT", OutputFile::Mode::kRewriteFromStart);
  s.polarFile.open("PTEVO.TXT", OutputFile::Mode::kRewriteFromStart);
  for (int i = 1; i <= n; ++i) evaluateAndWritePoint(s, i);
  s.rectangularFile.close();
  s.polarFile.close();
  s.diagnostics.sharedFileNames(s.frequencies, n);
  s.diagnostics.closeRun(n, 2 + 2 * n);
  return kRunCompleted;
}

}  // namespace

RunStatus runEvaluation(const RunOptions& options) {
  RunState state;
  try {
    return run(state, options);
  } catch (const InputFailure& failure) {
    std::fflush(stdout);
    std::printf("solbound: %s\n", failure.what());
    return kInputFailure;
  } catch (const OutputFailure& failure) {
    // Close what is still open, keeping every line written so far.
    for (OutputFile* file : {&state.rectangularFile, &state.polarFile}) {
      try {
        file->close();
      } catch (const OutputFailure&) {
      }
    }
    std::printf("solbound: %s\n", failure.what());
    return kOutputFailure;
  }
}

}  // namespace solbound
