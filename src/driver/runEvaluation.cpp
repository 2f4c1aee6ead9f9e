#include "driver/runEvaluation.hpp"

#include <cstdint>
#include <cstdio>

#include "common/runFailure.hpp"
#include "evaluation/evaluatePoint.hpp"
#include "files/fileLayout.hpp"
#include "files/numberFields.hpp"
#include "files/outputFile.hpp"
#include "files/pointLabel.hpp"
#include "input/runInput.hpp"
#include "output/resultFiles.hpp"

namespace solbound {
namespace {

/// Everything a run holds, in fixed-size storage for the whole run.
struct RunState {
  RunInput input;
  OutputFile rectangularFile, polarFile;
};

/// The console line for each edge of the region whose two corners coincide.
constexpr const char* kZeroLengthEdgeLine = " E R R O R   IN   P O I N T S\n";

/// Evaluates point i and writes its two summary lines and its two files.
void evaluateAndWritePoint(RunState& s, int i) {
  const float frequency = s.input.frequencies[i];
  const PointEvaluation p =
      evaluatePoint(s.input.readings[i], s.input.halfWidths[i], s.input.settings);
  for (int k = 0; k < p.region.zeroLengthEdges; ++k) std::fputs(kZeroLengthEdgeLine, stdout);
  appendRectangularLine(s.rectangularFile, frequency, p.resultValue, p.rectangular);
  appendPolarLine(s.polarFile, frequency, p.resultValue, p.polar);
  PointLabel regionLabel(frequency);
  PointLabel arcLabel(frequency);
  writePointFiles(regionLabel.fileName(kRegionFileSuffix), arcLabel.fileName(kArcFileSuffix),
                  p.region, p.rectangular, p.polar);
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
  const int n = s.input.settings.pointCount;
  const PointArray& frequencies = s.input.frequencies;
  OneBased<std::int32_t, kMaxFrequencyPoints> whole;
  for (int i = 1; i <= n; ++i) whole[i] = integerPart(frequencies[i]);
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
    const PointLabel label(frequencies[i]);
    const std::string_view name = label.text();
    std::fprintf(stderr, "solbound: %.*sR.TXT and %.*sA.TXT were written for the frequencies",
                 static_cast<int>(name.size()), name.data(), static_cast<int>(name.size()),
                 name.data());
    int last = i;
    for (int j = i; j <= n; ++j) {
      if (whole[j] != whole[i]) continue;
      std::fputc(' ', stderr);
      printFrequency(stderr, frequencies[j]);
      last = j;
    }
    std::fputs("; only the files of ", stderr);
    printFrequency(stderr, frequencies[last]);
    std::fputs(" remain (use a finer frequency unit to keep them apart)\n", stderr);
  }
}

ExitStatus run(RunState& s, const RunOptions& options) {
  std::optional<RunInput> input = readRunInput();
  if (!input) return kExitDone;
  s.input = *input;
  s.input.settings.exactBounds = options.exactBounds;
  const int n = s.input.settings.pointCount;
  s.rectangularFile.open(kRectangularFile, OutputFile::Mode::kRewriteFromStart);
  s.polarFile.open(kPolarFile, OutputFile::Mode::kRewriteFromStart);
  for (int i = 1; i <= n; ++i) evaluateAndWritePoint(s, i);
  s.rectangularFile.close();
  s.polarFile.close();
  reportSharedFileNames(s);
  return kExitDone;
}

}  // namespace

ExitStatus runEvaluation(const RunOptions& options) {
  RunState state;
  try {
    return run(state, options);
  } catch (const InputFailure& failure) {
    std::fflush(stdout);
    std::printf("solbound: %s\n", failure.what());
    return kExitInputFailure;
  } catch (const OutputFailure& failure) {
    // Close what is still open, keeping every line written so far.
    for (OutputFile* file : {&state.rectangularFile, &state.polarFile}) {
      try {
        file->close();
      } catch (const OutputFailure&) {
      }
    }
    std::printf("solbound: %s\n", failure.what());
    return kExitOutputFailure;
  }
}

}  // namespace solbound
