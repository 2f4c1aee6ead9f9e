// The check of the regions by random draws: the geometry it counts with, its reproducibility
// over threads, and its agreement with the worst-case regions of real analyser runs.

#include "library/drawCheck.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "library/runInputs.hpp"
#include "solbound/solbound.hpp"

namespace solbound::api {
namespace {

TEST(CoverageFactor, IsTheRootOfTheChiSquareQuantileWithTwoDegreesOfFreedom) {
  // P(chi2_2 <= k^2) = 1 - exp(-k^2 / 2): the factor gives back its coverage.
  for (const double p : {0.5, 0.865, 0.95, 0.99}) {
    const double k = coverageFactor(p);
    EXPECT_NEAR(1.0 - std::exp(-k * k / 2.0), p, 1e-15) << p;
  }
  EXPECT_NEAR(coverageFactor(0.95), 2.4477, 5e-5);
  for (const double p : {0.0, 1.0, -0.1, std::nan("")}) EXPECT_TRUE(std::isnan(coverageFactor(p)));
}

Region square(float half, float radius) {
  Region r;
  r.cornerCount = 4;
  r.corners = {{{-half, -half}, {half, -half}, {half, half}, {-half, half}, {-half, -half}}};
  r.discRadius = radius;
  return r;
}

TEST(DistanceBeyondRegion, CountsTheCornerPolygonWidenedByTheDisc) {
  struct Case {
    double re, im, expected;
  };
  const Region r = square(1.0F, 0.5F);
  for (const Case& c :
       {Case{0.0, 0.0, -0.5}, Case{1.0, 0.0, -0.5}, Case{1.5, 0.0, 0.0}, Case{2.0, 0.0, 0.5},
        Case{1.0 + 0.3, 1.0 + 0.4, 0.0}, Case{-4.0, -5.0, 4.5}}) {
    EXPECT_NEAR(distanceBeyondRegion(r, c.re, c.im), c.expected, 1e-12) << c.re << " " << c.im;
  }
  Region flat;  // a region of one segment: two corners
  flat.cornerCount = 2;
  flat.corners[0] = {0.0F, 0.0F};
  flat.corners[1] = {2.0F, 0.0F};
  flat.corners[2] = flat.corners[0];
  EXPECT_NEAR(distanceBeyondRegion(flat, 1.0, 0.25), 0.25, 1e-12);
  EXPECT_TRUE(std::isnan(distanceBeyondRegion(Region{}, 0.0, 0.0)));
}

TEST(InsideEllipse, FollowsTheCovarianceAndItsCentre) {
  // Variances 4 and 1, correlation 0: half-axes 2k along Re and k along Im around 1 + 1j.
  const StatisticalEstimate e{{0.5F, 0.0F}, 4.0F, 0.0F, 1.0F};
  const ComplexValue value{0.5F, 1.0F};
  EXPECT_TRUE(insideEllipse(e, value, 1.0, 1.0 + 1.99, 1.0));
  EXPECT_FALSE(insideEllipse(e, value, 1.0, 1.0 + 2.01, 1.0));
  EXPECT_TRUE(insideEllipse(e, value, 1.0, 1.0, 1.0 + 0.99));
  EXPECT_FALSE(insideEllipse(e, value, 1.0, 1.0, 1.0 + 1.01));
  // Fully correlated (a flat ellipse along the diagonal): only the diagonal's points.
  const StatisticalEstimate line{{0.0F, 0.0F}, 1.0F, 1.0F, 1.0F};
  EXPECT_TRUE(insideEllipse(line, {0.0F, 0.0F}, 2.0, 1.0, 1.0));
  EXPECT_FALSE(insideEllipse(line, {0.0F, 0.0F}, 2.0, 1.0, 0.9));
}

/// The inputs of a run folder, read by the program's readers.
PublicRunInputs runInputsOf(const std::filesystem::path& folder) {
  return readPublicRunInputs(RunFolder(folder.string()));
}

const std::filesystem::path kExample = std::filesystem::path(SOLBOUND_SOURCE_DIR) / "examples";

TEST(CheckSweepByDraws, GivesTheSameCountsWhateverTheThreads) {
  PublicRunInputs in = runInputsOf(kExample);
  // The readings' resolution and the standards' phases alone: uniform segments, so that the
  // ellipse holds a share of the draws that changes with the seed.
  in.settings.bounds.loadReflectionRadius = 0.0F;
  in.settings.bounds.shortMagnitudeDeviation = 0.0F;
  in.settings.bounds.openMagnitudeDeviation = 0.0F;
  const std::size_t n = in.readings.size();
  std::vector<DrawCheck> one(n);
  std::vector<DrawCheck> many(n);
  DrawCheckSettings check{4000, 7, 0.95, 1};
  ASSERT_EQ(checkSweepByDraws(in.settings, in.readings, in.halfWidths, check, one), n);
  check.threads = 5;
  checkSweepByDraws(in.settings, in.readings, in.halfWidths, check, many);
  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_EQ(one[i].draws, 4000U);
    EXPECT_EQ(one[i].insideRegion, many[i].insideRegion) << i;
    EXPECT_EQ(one[i].insideEllipse, many[i].insideEllipse) << i;
    EXPECT_EQ(one[i].largestExcess, many[i].largestExcess) << i;
  }
  // A point's counts are those of its own stream; another seed gives other draws.
  const DrawCheck alone =
      checkPointByDraws(in.settings, in.readings[1], in.halfWidths[1], 4000, pointSeed(7, 1), 0.95);
  EXPECT_EQ(alone.insideEllipse, one[1].insideEllipse);
  EXPECT_LT(alone.insideEllipse, 4000U);
  const DrawCheck reseeded =
      checkPointByDraws(in.settings, in.readings[1], in.halfWidths[1], 4000, pointSeed(8, 1), 0.95);
  EXPECT_NE(reseeded.insideEllipse, one[1].insideEllipse);
}

/// The folders of real analyser runs: those beside the project when they are there, else the
/// two the project keeps among its reference runs.
std::vector<std::filesystem::path> realAnalyserRuns() {
  namespace fs = std::filesystem;
  const fs::path project(SOLBOUND_SOURCE_DIR);
  std::vector<fs::path> runs;
  if (const fs::path beside = project / ".." / "shared" / "real-data"; fs::is_directory(beside)) {
    for (const auto& entry : fs::directory_iterator(beside)) {
      if (fs::exists(entry.path() / "INPUT.TXT")) runs.push_back(entry.path());
    }
  } else {
    for (const auto& entry :
         fs::directory_iterator(project / "tests/reference-runs/golden-passive")) {
      if (entry.path().filename().string().starts_with("real-")) {
        runs.push_back(entry.path() / "input");
      }
    }
  }
  return runs;
}

// Real readings of an inexpensive analyser: the exact model's draws lie in the linearised region
// but for a few in a million in reflection mode; in impedance mode, whose conversion bends the
// region further, up to about 1 % of a point's draws lie outside, never by more than a little of
// the region's width.
TEST(CheckSweepByDraws, AgreesWithTheRegionsOfRealAnalyserRuns) {
  int runs = 0;
  for (const std::filesystem::path& folder : realAnalyserRuns()) {
    ++runs;
    const PublicRunInputs in = runInputsOf(folder);
    std::vector<DrawCheck> checks(in.readings.size());
    checkSweepByDraws(in.settings, in.readings, in.halfWidths, {4000, 1, 0.95, 0}, checks);
    const bool reflection = in.settings.mode == ResultMode::kReflection;
    std::uint64_t draws = 0;
    std::uint64_t inside = 0;
    for (std::size_t i = 0; i < checks.size(); ++i) {
      const DrawCheck& c = checks[i];
      const PointResult r = evaluatePoint(in.settings, in.readings[i], in.halfWidths[i]);
      const double width = double(r.bounds.upperReal) - double(r.bounds.lowerReal);
      draws += c.draws;
      inside += c.insideRegion;
      EXPECT_GE(double(c.insideRegion), (reflection ? 0.999 : 0.98) * double(c.draws))
          << folder << " " << i;
      EXPECT_LE(c.largestExcess, 0.02 * width) << folder << " " << i;
    }
    EXPECT_GE(double(inside), (reflection ? 0.99999 : 0.9995) * double(draws)) << folder;
  }
  EXPECT_GT(runs, 0);
}

}  // namespace
}  // namespace solbound::api
