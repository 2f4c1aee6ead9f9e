// The evaluation of one frequency point, from the correction to the polar bounds, on the
// readings of the modelled analyser (500 points): the driver's evaluatePoint in both result
// modes, and each of its steps alone in result mode 0.
//
// The inputs are made the way a run makes them: the case is written to a scratch directory and
// read with the driver's own readers (the readings, then the display-resolution half-widths
// through TEMP.TXT). Every benchmark goes round the 500 points, one point per iteration, so that
// items_per_second is points per second.
//
// A few of the realistic points have a zero-length edge, which the widening reports on standard
// output; standard output is sent to /dev/null while a benchmark runs, so that the report of the
// library stays readable.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "analyserModel.hpp"
#include "calibration/correctReflection.hpp"
#include "common/modulus.hpp"
#include "evaluation/evaluatePoint.hpp"
#include "input/deriveResolutionHalfWidths.hpp"
#include "input/readReadingFile.hpp"
#include "input/readRunSettings.hpp"
#include "region/addSegment.hpp"
#include "region/buildSegmentRegion.hpp"
#include "region/copyAndClear.hpp"
#include "region/sortVerticesByAngle.hpp"
#include "region/widenByDisc.hpp"
#include "summary/computePolarBounds.hpp"
#include "summary/computeRectangularBounds.hpp"

namespace {

using namespace solbound;

constexpr int kPoints = 500;

/// Standard output goes to /dev/null for the lifetime of the guard.
class QuietStandardOutput {
 public:
  QuietStandardOutput() {
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && sink >= 0) ::dup2(sink, STDOUT_FILENO);
    if (sink >= 0) ::close(sink);
  }
  ~QuietStandardOutput() {
    std::fflush(stdout);
    if (saved_ >= 0) {
      ::dup2(saved_, STDOUT_FILENO);
      ::close(saved_);
    }
  }
  QuietStandardOutput(const QuietStandardOutput&) = delete;
  QuietStandardOutput& operator=(const QuietStandardOutput&) = delete;

 private:
  int saved_ = -1;
};

/// The input of a run, as the input phase leaves it.
struct RunInput {
  RunSettings settings;
  ReadingArray shortReadings, openReadings, loadReadings, deviceReadings;
  PointArray frequencies;
  PointArray deviceDb, shortDb, loadDb, openDb, deviceDeg, shortDeg, loadDeg, openDeg;

  PointReadings readings(int i) const {
    return {shortReadings[i], loadReadings[i], openReadings[i], deviceReadings[i]};
  }
  PointHalfWidths halfWidths(int i) const {
    return {deviceDb[i],  shortDb[i],  loadDb[i],  openDb[i],
            deviceDeg[i], shortDeg[i], loadDeg[i], openDeg[i]};
  }
};

/// Everything one point's evaluation writes, as the run driver holds it.
struct PointState {
  ErrorTerms errorTerms;
  Complex correctedGamma;
  SensitivitySet sensitivities;
  SensitivitySet resultSensitivities;
  RegionPolygon workPolygon, inputPolygon;
  int vertexCount = 0;
  int countBeforeWidening = 0;
  Complex resultValue;
  CornerArcTable arcs;
  EdgeTable edges;
  RectangularBounds rectangular;
  PolarBounds polar;
};

RunInput readRunInput() {
  const std::filesystem::path home = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "solbound-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a scratch directory");
  }
  const std::filesystem::path dir = pattern;
  bench::writeCase(dir.string(), bench::makeCase(kPoints, kPoints, 0));
  std::filesystem::current_path(dir);
  RunInput in;
  in.settings = readRunSettings();
  const int n = in.settings.pointCount;
  readReadingFile("SH.SC", n, in.shortReadings, nullptr);
  readReadingFile("OP.OC", n, in.openReadings, nullptr);
  readReadingFile("LD.LD", n, in.loadReadings, nullptr);
  readReadingFile("ME.ME", n, in.deviceReadings, &in.frequencies);
  deriveResolutionHalfWidths(n, in.settings.resolutionFactor, in.deviceDb, in.shortDb, in.loadDb,
                             in.openDb, in.deviceDeg, in.shortDeg, in.loadDeg, in.openDeg);
  std::filesystem::current_path(home);
  std::filesystem::remove_all(dir);
  return in;
}

const RunInput& runInput() {
  static const RunInput input = readRunInput();
  return input;
}

// The steps of one point in the driver's order, result mode 0 (checked against the driver's
// evaluatePoint, bit for bit, when the per-step states are made).

void correct(const RunInput& in, int i, PointState& s) {
  correctReflection(in.shortReadings[i], in.loadReadings[i], in.openReadings[i],
                    in.deviceReadings[i], s.sensitivities, s.errorTerms, s.correctedGamma);
  s.resultSensitivities = s.sensitivities;
}

void buildRegion(const RunInput& in, int i, PointState& s) {
  buildSegmentRegion(s.resultSensitivities, in.halfWidths(i), in.settings.shortPhaseHalfWidthDeg,
                     in.settings.openPhaseHalfWidthDeg, s.workPolygon, s.vertexCount);
}

void addOneSidedAndSort(const RunInput& in, PointState& s) {
  const SensitivitySet& c = s.resultSensitivities;
  copyAndClear(s.vertexCount, s.workPolygon, s.inputPolygon);
  addSegment(s.vertexCount, s.inputPolygon, in.settings.shortMagnitudeDeviation,
             c.perShortStandardMagnitude, s.workPolygon);
  copyAndClear(s.vertexCount, s.workPolygon, s.inputPolygon);
  addSegment(s.vertexCount, s.inputPolygon, in.settings.openMagnitudeDeviation,
             c.perOpenStandardMagnitude, s.workPolygon);
  copyAndClear(s.vertexCount, s.workPolygon, s.inputPolygon);
  sortVerticesByAngle(s.vertexCount, s.inputPolygon, s.workPolygon);
  copyAndClear(s.vertexCount, s.workPolygon, s.inputPolygon);
  s.countBeforeWidening = s.vertexCount;
}

void widen(const RunInput& in, PointState& s) {
  s.resultValue = s.correctedGamma;
  widenByDisc(s.vertexCount, s.resultValue, s.inputPolygon, in.settings.loadReflectionRadius,
              s.resultSensitivities.perLoadStandardReflection, s.workPolygon, s.arcs, s.edges);
}

void rectangularBounds(const RunInput& in, PointState& s) {
  computeRectangularBounds(s.countBeforeWidening, s.inputPolygon, in.settings.loadReflectionRadius,
                           s.resultSensitivities.perLoadStandardReflection, s.rectangular);
}

void polarBounds(const RunInput& in, PointState& s) {
  const float discRadius = rnd(double(modulus(s.resultSensitivities.perLoadStandardReflection)) *
                               in.settings.loadReflectionRadius);
  computePolarBounds(s.resultValue, s.workPolygon, s.arcs, s.edges, s.countBeforeWidening,
                     s.inputPolygon, discRadius, s.polar);
}

/// The state of every point just before a step, so that a step can be timed alone.
enum class Stage { kCorrect, kBuild, kAddAndSort, kWiden, kRectangular, kPolar };

const std::vector<PointState>& statesBefore(Stage stage) {
  static std::vector<std::vector<PointState>> byStage = [] {
    const RunInput& in = runInput();
    std::vector<std::vector<PointState>> all(6, std::vector<PointState>(kPoints + 1));
    for (int i = 1; i <= kPoints; ++i) {
      PointState s;
      all[0][std::size_t(i)] = s;
      correct(in, i, s);
      all[1][std::size_t(i)] = s;
      buildRegion(in, i, s);
      all[2][std::size_t(i)] = s;
      addOneSidedAndSort(in, s);
      all[3][std::size_t(i)] = s;
      widen(in, s);
      all[4][std::size_t(i)] = s;
      rectangularBounds(in, s);
      all[5][std::size_t(i)] = s;
      polarBounds(in, s);
      // The steps timed alone must be the driver's evaluation, bit for bit.
      PointEvaluation driver;
      evaluatePoint(in.settings, in.readings(i), in.halfWidths(i), driver);
      if (std::memcmp(&driver.polar, &s.polar, sizeof s.polar) != 0 ||
          std::memcmp(&driver.rectangular, &s.rectangular, sizeof s.rectangular) != 0 ||
          !(driver.workPolygon == s.workPolygon)) {
        throw std::runtime_error("the steps differ from the driver's evaluation at point " +
                                 std::to_string(i));
      }
    }
    return all;
  }();
  return byStage[std::size_t(stage)];
}

/// The driver's own evaluation of one point, in result mode state.range(0).
void BM_Point(benchmark::State& state) {
  const QuietStandardOutput quiet;
  const RunInput& in = runInput();
  RunSettings settings = in.settings;
  settings.resultMode = static_cast<std::int32_t>(state.range(0));
  PointEvaluation point;
  int i = 0;
  for (auto _ : state) {
    i = i == kPoints ? 1 : i + 1;
    evaluatePoint(settings, in.readings(i), in.halfWidths(i), point);
    benchmark::DoNotOptimize(point.polar);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Point)->ArgName("mode")->Arg(0)->Arg(1);

/// Times `step` alone: each iteration starts from a copy of the point's state before the step
/// (the copy is outside the timing).
template <typename Step>
void timeStep(benchmark::State& state, Stage stage, Step step) {
  const QuietStandardOutput quiet;
  const RunInput& in = runInput();
  const std::vector<PointState>& before = statesBefore(stage);
  PointState s;
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    i = i == kPoints ? 1 : i + 1;
    s = before[std::size_t(i)];
    state.ResumeTiming();
    step(in, i, s);
    benchmark::DoNotOptimize(s);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Step_correctReflection(benchmark::State& state) {
  timeStep(state, Stage::kCorrect, correct);
}
void BM_Step_buildSegmentRegion(benchmark::State& state) {
  timeStep(state, Stage::kBuild, buildRegion);
}
void BM_Step_addSegmentTwiceAndSort(benchmark::State& state) {
  timeStep(state, Stage::kAddAndSort,
           [](const RunInput& in, int, PointState& s) { addOneSidedAndSort(in, s); });
}
void BM_Step_widenByDisc(benchmark::State& state) {
  timeStep(state, Stage::kWiden, [](const RunInput& in, int, PointState& s) { widen(in, s); });
}
void BM_Step_computeRectangularBounds(benchmark::State& state) {
  timeStep(state, Stage::kRectangular,
           [](const RunInput& in, int, PointState& s) { rectangularBounds(in, s); });
}
void BM_Step_computePolarBounds(benchmark::State& state) {
  timeStep(state, Stage::kPolar,
           [](const RunInput& in, int, PointState& s) { polarBounds(in, s); });
}
BENCHMARK(BM_Step_correctReflection);
BENCHMARK(BM_Step_buildSegmentRegion);
BENCHMARK(BM_Step_addSegmentTwiceAndSort);
BENCHMARK(BM_Step_widenByDisc);
BENCHMARK(BM_Step_computeRectangularBounds);
BENCHMARK(BM_Step_computePolarBounds);

}  // namespace

BENCHMARK_MAIN();
