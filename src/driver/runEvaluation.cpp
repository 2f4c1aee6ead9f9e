#include "driver/runEvaluation.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "driver/deriveResolutionHalfWidths.hpp"
#include "driver/evaluatePoint.hpp"
#include "driver/numberFields.hpp"
#include "driver/outputFile.hpp"
#include "driver/pointLabel.hpp"
#include "driver/readReadingFile.hpp"
#include "driver/readRunSettings.hpp"
#include "driver/resultFiles.hpp"
#include "driver/runFailure.hpp"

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
  const int n = std::max(s.settings.pointCount, 0);  // a negative count reads no point
  // The points sorted by integer part, and by number within it: each shared name is a run of
  // neighbours (std::sort allocates nothing; the keys are distinct, so the order is fixed).
  struct Key {
    std::int32_t whole;
    int point;
    bool operator<(const Key& other) const {
      return whole != other.whole ? whole < other.whole : point < other.point;
    }
  };
  Key byName[kMaxFrequencyPoints];
  int groupStarts[kMaxFrequencyPoints];  // in byName, ordered by their first point
  int groups = 0;
  for (int i = 1; i <= n; ++i) byName[i - 1] = {integerPart(s.frequencies[i]), i};
  std::sort(byName, byName + n);
  for (int k = 0; k + 1 < n; ++k) {
    if (byName[k].whole == byName[k + 1].whole &&
        (k == 0 || byName[k - 1].whole != byName[k].whole)) {
      groupStarts[groups++] = k;
    }
  }
  // One line per shared name, in the order of the name's first point.
  std::sort(groupStarts, groupStarts + groups,
            [&](int a, int b) { return byName[a].point < byName[b].point; });
  for (int g = 0; g < groups; ++g) {
    const int start = groupStarts[g];
    const PointLabel label(s.frequencies[byName[start].point]);
    const std::string_view name = label.text();
    std::fprintf(stderr, "solbound: %.*sR.TXT and %.*sA.TXT were written for the frequencies",
                 static_cast<int>(name.size()), name.data(), static_cast<int>(name.size()),
                 name.data());
    int last = start;
    for (int k = start; k < n && byName[k].whole == byName[start].whole; ++k) {
      std::fputc(' ', stderr);
      printFrequency(stderr, s.frequencies[byName[k].point]);
      last = k;
    }
    std::fputs("; only the files of ", stderr);
    printFrequency(stderr, s.frequencies[byName[last].point]);
    std::fputs(" remain (use a finer frequency unit to keep them apart)\n", stderr);
  }
}

RunStatus run(RunState& s, const RunOptions& options) {
  s.settings = readRunSettings();
  s.settings.exactBounds = options.exactBounds;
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
