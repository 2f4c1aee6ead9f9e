#include "driver/runEvaluation.hpp"

#include <cstdint>
#include <cstdio>

#include "common/runFailure.hpp"
#include "evaluation/evaluatePoint.hpp"
#include "files/numberFields.hpp"
#include "files/outputFile.hpp"
#include "files/pointLabel.hpp"
#include "input/deriveResolutionHalfWidths.hpp"
#include "input/readReadingFile.hpp"
#include "input/readRunSettings.hpp"
#include "output/resultFiles.hpp"

namespace solbound {
namespace {

/// Everything a run holds, in fixed-size storage for the whole run.
struct RunState {
  RunSettings settings;
  ReadingArray shortReadings, openReadings, loadReadings, deviceReadings;
  PointArray frequencies;
  PointArray deviceDbResolution, shortDbResolution, loadDbResolution, openDbResolution;
  PointArray deviceDegResolution, shortDegResolution, loadDegResolution, openDegResolution;
  PointEvaluation point;
  OutputFile rectangularFile, polarFile;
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
  appendRectangularLine(s.rectangularFile, s.frequencies[i], p.resultValue, p.rectangular);
  appendPolarLine(s.polarFile, s.frequencies[i], p.resultValue, p.polar);
  PointLabel regionLabel(s.frequencies[i]);
  PointLabel arcLabel(s.frequencies[i]);
  writePointFiles(regionLabel.fileName("R.TXT"), arcLabel.fileName("A.TXT"), p.resultValue,
                  p.workPolygon, p.vertexCount, p.edges, p.arcs, p.rectangular, p.polar);
}

/// Writes a frequency for a message: two decimals, without padding.
void printFrequency(std::FILE* to, float frequency) {
  char field[24];
  formatFixed(frequency, 23, 2, field);
  const char* text = field;
  while (*text == ' ') ++text;
  std::fwrite(text, 1, static_cast<std::size_t>(field + 23 - text), to);
}

/// Points whose frequencies share an integer part write the same per-point files, so only the
/// last of them keeps its files; one line on standard error says so for each shared name.
void reportSharedFileNames(const RunState& s) {
  const int n = s.settings.pointCount;
  OneBased<std::int32_t, kMaxFrequencyPoints> whole;
  for (int i = 1; i <= n; ++i) whole[i] = integerPart(s.frequencies[i]);
  for (int i = 1; i <= n; ++i) {
    bool firstOfItsName = true;
    bool shared = false;
    for (int j = 1; j <= n && firstOfItsName; ++j) {
      if (j != i && whole[j] == whole[i]) {
        firstOfItsName = j > i;
        shared = true;
      }
    }
    if (!firstOfItsName || !shared) continue;
    const PointLabel label(s.frequencies[i]);
    const std::string_view name = label.text();
    std::fprintf(stderr, "solbound: %.*sR.TXT and %.*sA.TXT were written for the frequencies",
                 static_cast<int>(name.size()), name.data(), static_cast<int>(name.size()),
                 name.data());
    int last = i;
    for (int j = i; j <= n; ++j) {
      if (whole[j] != whole[i]) continue;
      std::fputc(' ', stderr);
      printFrequency(stderr, s.frequencies[j]);
      last = j;
    }
    std::fputs("; only the files of ", stderr);
    printFrequency(stderr, s.frequencies[last]);
    std::fputs(" remain (use a finer frequency unit to keep them apart)\n", stderr);
  }
}

RunStatus run(RunState& s) {
  s.settings = readRunSettings();
  if (s.settings.resultMode < 0 || s.settings.resultMode > 1) return kRunCompleted;
  const int n = s.settings.pointCount;
  if (n > kMaxFrequencyPoints) {
    throw InputFailure("INPUT.TXT: expected at most " + std::to_string(kMaxFrequencyPoints) +
                       " frequency points, found " + std::to_string(n));
  }
  readReadingFile("SH.SC", n, s.shortReadings, nullptr);
  readReadingFile("OP.OC", n, s.openReadings, nullptr);
  readReadingFile("LD.LD", n, s.loadReadings, nullptr);
  readReadingFile("ME.ME", n, s.deviceReadings, &s.frequencies);
  deriveResolutionHalfWidths(n, s.settings.resolutionFactor, s.deviceDbResolution,
                             s.shortDbResolution, s.loadDbResolution, s.openDbResolution,
                             s.deviceDegResolution, s.shortDegResolution, s.loadDegResolution,
                             s.openDegResolution);

  s.rectangularFile.open("RTEVO.TXT", OutputFile::Mode::kRewriteFromStart);
  s.polarFile.open("PTEVO.TXT", OutputFile::Mode::kRewriteFromStart);
  for (int i = 1; i <= n; ++i) evaluateAndWritePoint(s, i);
  s.rectangularFile.close();
  s.polarFile.close();
  reportSharedFileNames(s);
  return kRunCompleted;
}

}  // namespace

RunStatus runEvaluation() {
  RunState state;
  try {
    return run(state);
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
