// The evaluation of one frequency point, from the correction to the polar bounds, on the
// readings of the modelled analyser (500 points): the driver's evaluatePoint in both result
// modes, and each of its operations alone in result mode 0 (the correction, the region, the
// rectangular and the polar bounds, these with their mend).
//
// The inputs are made the way a run makes them: the case is written to a scratch directory and
// read with the run's own readRunInput (the readings, then the display-resolution half-widths
// through TEMP.TXT). Every benchmark goes round the 500 points, one point per iteration, so that
// items_per_second is points per second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calibration/correctReflection.hpp"
#include "evaluation/evaluatePoint.hpp"
#include "example/analyserCase.hpp"
#include "input/runInput.hpp"
#include "region/pointRegion.hpp"
#include "summary/computePolarBounds.hpp"
#include "summary/computeRectangularBounds.hpp"
#include "summary/mendPolarBounds.hpp"

namespace {

using namespace solbound;

constexpr int kPoints = 500;

/// Everything one point's operations give, in result mode 0.
struct PointState {
  Correction correction;
  PointRegion region;
  RectangularBounds rectangular;
  PolarBounds polar;
};

RunInput readBenchInput() {
  std::string pattern = (std::filesystem::temp_directory_path() / "solbound-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a scratch directory");
  }
  const std::filesystem::path dir = pattern;
  bench::writeCase(dir.string(), bench::makeCase(kPoints, kPoints, 0));
  const RunInput in = readRunInput(RunFolder(dir.string()));
  std::filesystem::remove_all(dir);
  return in;
}

const RunInput& runInput() {
  static const RunInput input = readBenchInput();
  return input;
}

// The operations of one point in the driver's order, result mode 0 (checked against the
// driver's evaluatePoint, bit for bit, when the per-operation states are made).

void correct(const RunInput& in, int i, PointState& s) {
  const PointReadings& r = in.readings[i];
  s.correction = correctReflection(r.shortReading, r.loadReading, r.openReading, r.deviceReading);
}

void buildRegion(const RunInput& in, int i, PointState& s) {
  s.region = buildPointRegion(pairContributions(s.correction.sensitivities, in.halfWidths[i],
                                                in.settings, MagnitudeSide::kPassive),
                              s.correction.correctedGamma);
}

void rectangularBounds(PointState& s) {
  s.rectangular = computeRectangularBounds(s.region.corners, s.region.discRadius);
}

void polarBounds(PointState& s) {
  s.polar = mendPolarBounds(computePolarBounds(s.region), s.region);
}

/// The state of every point just before an operation, so that it can be timed alone.
enum class Stage { kCorrect, kRegion, kRectangular, kPolar };

const std::vector<PointState>& statesBefore(Stage stage) {
  static std::vector<std::vector<PointState>> byStage = [] {
    const RunInput& in = runInput();
    std::vector<std::vector<PointState>> all(4, std::vector<PointState>(kPoints + 1));
    for (int i = 1; i <= kPoints; ++i) {
      PointState s;
      all[0][std::size_t(i)] = s;
      correct(in, i, s);
      all[1][std::size_t(i)] = s;
      buildRegion(in, i, s);
      all[2][std::size_t(i)] = s;
      rectangularBounds(s);
      all[3][std::size_t(i)] = s;
      polarBounds(s);
      // The operations timed alone must be the driver's evaluation, bit for bit.
      const PointEvaluation driver =
          evaluatePoint(in.readings[i], in.halfWidths[i], in.settings, EvaluationOptions{});
      if (std::memcmp(&driver.polar, &s.polar, sizeof s.polar) != 0 ||
          std::memcmp(&driver.rectangular, &s.rectangular, sizeof s.rectangular) != 0 ||
          !(driver.region.widened.vertex == s.region.widened.vertex)) {
        throw std::runtime_error("the operations differ from the driver's evaluation at point " +
                                 std::to_string(i));
      }
    }
    return all;
  }();
  return byStage[std::size_t(stage)];
}

/// Times `evaluate` over the points in turn, in result mode state.range(0); `evaluate` returns
/// what the optimiser must keep.
template <typename Evaluate>
void timePoints(benchmark::State& state, Evaluate evaluate) {
  const RunInput& in = runInput();
  RunSettings settings = in.settings;
  settings.resultMode = static_cast<std::int32_t>(state.range(0));
  int i = 0;
  for (auto _ : state) {
    i = i == kPoints ? 1 : i + 1;
    benchmark::DoNotOptimize(evaluate(in, i, settings));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

/// The driver's own evaluation of one point.
void BM_Point(benchmark::State& state) {
  timePoints(state, [](const RunInput& in, int i, const RunSettings& settings) {
    return evaluatePoint(in.readings[i], in.halfWidths[i], settings, EvaluationOptions{}).polar;
  });
}
BENCHMARK(BM_Point)->ArgName("mode")->Arg(0)->Arg(1);

/// The same points with --rigorous-bounds (the usual evaluation and the enclosure).
void BM_RigorousPoint(benchmark::State& state) {
  timePoints(state, [](const RunInput& in, int i, const RunSettings& settings) {
    return evaluateRigorousPoint(in.readings[i], in.readingValues[i], in.halfWidths[i], settings,
                                 EvaluationOptions{})
        .point.polar;
  });
}
BENCHMARK(BM_RigorousPoint)->ArgName("mode")->Arg(0)->Arg(1);

/// Times `step` alone: each iteration starts from a copy of the point's state before the step
/// (the copy is outside the timing).
template <typename Step>
void timeStep(benchmark::State& state, Stage stage, Step step) {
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
void BM_Step_buildPointRegion(benchmark::State& state) {
  timeStep(state, Stage::kRegion, buildRegion);
}
void BM_Step_computeRectangularBounds(benchmark::State& state) {
  timeStep(state, Stage::kRectangular,
           [](const RunInput&, int, PointState& s) { rectangularBounds(s); });
}
void BM_Step_computePolarBounds(benchmark::State& state) {
  timeStep(state, Stage::kPolar, [](const RunInput&, int, PointState& s) { polarBounds(s); });
}
BENCHMARK(BM_Step_correctReflection);
BENCHMARK(BM_Step_buildPointRegion);
BENCHMARK(BM_Step_computeRectangularBounds);
BENCHMARK(BM_Step_computePolarBounds);

}  // namespace

BENCHMARK_MAIN();
