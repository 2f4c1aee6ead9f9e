#include "driver/runEvaluation.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/runFailure.hpp"
#include "evaluation/evaluatePoint.hpp"
#include "files/fileLayout.hpp"
#include "files/numberFields.hpp"
#include "files/pointLabel.hpp"
#include "files/resultJournal.hpp"
#include "files/resultSet.hpp"
#include "input/runInput.hpp"
#include "output/resultFiles.hpp"

namespace solbound {
namespace {

/// Everything a run holds, in fixed-size storage for the whole run.
struct RunState {
  RunInput input;
  // Only the last of the points whose frequencies share an integer part keeps its files.
  OneBased<bool, kMaxFrequencyPoints> keepsItsFiles;
  TextBuffer rectangularFile, polarFile;
};

/// The console line for each edge of the region whose two corners coincide.
constexpr const char* kZeroLengthEdgeLine = " E R R O R   IN   P O I N T S\n";

/// Evaluates point i and writes its two summary lines and its two files into the result set.
void evaluateAndWritePoint(RunState& s, ResultSet& results, int i) {
  const float frequency = s.input.frequencies[i];
  const PointEvaluation p =
      evaluatePoint(s.input.readings[i], s.input.halfWidths[i], s.input.settings);
  for (int k = 0; k < p.region.zeroLengthEdges; ++k) std::fputs(kZeroLengthEdgeLine, stdout);
  appendRectangularLine(s.rectangularFile, frequency, p.resultValue, p.rectangular);
  appendPolarLine(s.polarFile, frequency, p.resultValue, p.polar);
  if (!s.keepsItsFiles[i]) return;
  PointLabel regionLabel(frequency);
  PointLabel arcLabel(frequency);
  writePointFiles(results, regionLabel.fileName(kRegionFileSuffix),
                  arcLabel.fileName(kArcFileSuffix), p.region, p.rectangular, p.polar);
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
  const int n = std::max(s.input.settings.pointCount, 0);  // a negative count reads no point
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
  for (int i = 1; i <= n; ++i) byName[i - 1] = {integerPart(s.input.frequencies[i]), i};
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
    const PointLabel label(s.input.frequencies[byName[start].point]);
    const std::string_view name = label.text();
    std::fprintf(stderr, "solbound: %.*sR.TXT and %.*sA.TXT were written for the frequencies",
                 static_cast<int>(name.size()), name.data(), static_cast<int>(name.size()),
                 name.data());
    int last = start;
    for (int k = start; k < n && byName[k].whole == byName[start].whole; ++k) {
      std::fputc(' ', stderr);
      printFrequency(stderr, s.input.frequencies[byName[k].point]);
      last = k;
    }
    std::fputs("; only the files of ", stderr);
    printFrequency(stderr, s.input.frequencies[byName[last].point]);
    std::fputs(" remain (use a finer frequency unit to keep them apart)\n", stderr);
  }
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

ExitStatus run(RunState& s, const RunOptions& options, ResultJournal& journal) {
  // The results of a run killed while it replaced its files are completed before anything else.
  const std::size_t finished = journal.finishInterruptedRun();
  if (finished > 0) reportFinishedRun(finished, " first");
  std::optional<RunInput> input = readRunInput();
  if (!input) return kExitDone;
  s.input = *input;
  s.input.settings.exactBounds = options.exactBounds;
  const int n = s.input.settings.pointCount;

  // Every file's new bytes are made in memory first (storage sized once for the run), then
  // the journal replaces the result files as a whole.
  ResultSet results(n);
  if (n > 0) results.addFile(kScratchFile, s.input.scratchLine.view());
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
  results.addFile(kRectangularFile, s.rectangularFile.view(), flags);
  results.addFile(kPolarFile, s.polarFile.view(), flags);
  journal.replaceResults(results);
  reportSharedFileNames(s);
  return kExitDone;
}

}  // namespace

ExitStatus runEvaluation(const RunOptions& options) {
  RunState state;
  ResultJournal journal;
  try {
    return run(state, options, journal);
  } catch (const InputFailure& failure) {
    std::fflush(stdout);
    std::printf("solbound: %s\n", failure.what());
    return kExitInputFailure;
  } catch (const OutputFailure& failure) {
    reportOutputFailure(failure);
    return kExitOutputFailure;
  }
}

ExitStatus finishInterruptedRun() {
  ResultJournal journal;
  try {
    const std::size_t finished = journal.finishInterruptedRun();
    if (finished > 0) {
      reportFinishedRun(finished, "");
    } else {
      std::fputs("solbound: no interrupted run to finish\n", stderr);
    }
    return kExitDone;
  } catch (const OutputFailure& failure) {
    reportOutputFailure(failure);
    return kExitOutputFailure;
  }
}

}  // namespace solbound
