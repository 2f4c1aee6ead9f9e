// The 95 % coverage ellipse of the region charts: drawn where the run's inputs are there, from
// the library's covariance, without touching the run's files; left out where they are not.

#include "plot/statisticalEllipse.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

#include "driver/runEvaluation.hpp"
#include "plot/plotMain.hpp"
#include "plot/report.hpp"
#include "plot/runData.hpp"
#include "plotTestSupport.hpp"

namespace solbound::plot {
namespace {

namespace fs = std::filesystem;
using solbound::test::ScopedRunDir;
using test::pathsOfClass;
using test::snapshot;

/// The example run, finished, in the folder `dir`.
void finishedExampleRun(const ScopedRunDir& dir, const EvaluationOptions& options = {}) {
  for (const char* name : {"SH.SC", "OP.OC", "LD.LD", "ME.ME", "INPUT.TXT"}) {
    fs::copy_file(fs::path(SOLBOUND_SOURCE_DIR) / "examples" / name, dir / name,
                  fs::copy_options::overwrite_existing);
  }
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ASSERT_EQ(runEvaluation(dir.folder(), options), kExitDone);
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
}

int plotIn(const ScopedRunDir& dir, std::vector<std::string> options = {}) {
  std::ostringstream out;
  std::ostringstream err;
  options.push_back(dir.path().string());
  return runPlot(options, out, err);
}

/// The pixel points of an "M x y L x y ... Z" path.
std::vector<Pixel> pathPoints(const std::string& d) {
  std::vector<Pixel> points;
  std::istringstream in(d);
  std::string command;
  Pixel p;
  while (in >> command) {
    if (command == "Z") break;
    in >> p.x >> p.y;
    points.push_back(p);
  }
  return points;
}

TEST(StatisticalEllipse, EveryRegionChartGetsItsEllipseAndTheRunStaysAsItWas) {
  ScopedRunDir dir;
  finishedExampleRun(dir);
  const auto before = snapshot(dir.path());
  ASSERT_EQ(plotIn(dir), 0);
  for (const auto& [name, bytes] : before) EXPECT_EQ(snapshot(dir.path()).at(name), bytes) << name;

  const std::vector<StatisticalEllipse> ellipses =
      readStatisticalView(dir.path(), readSummaryFile(dir / "RTEVO.TXT"), {}).ellipses;
  ASSERT_EQ(ellipses.size(), 40U);
  for (int i = 1; i <= 40; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "report/point-%03d.svg", i);
    const std::string svg = solbound::test::readFile(dir / name);
    ASSERT_EQ(pathsOfClass(svg, "ellipse").size(), 1U) << name;
    EXPECT_NE(svg.find("95 % coverage ellipse (k = 2.45)"), std::string::npos) << name;
    const StatisticalEllipse& e = ellipses[static_cast<std::size_t>(i - 1)];
    EXPECT_GT(e.varianceReal, 0.0);
    EXPECT_GT(e.varianceImaginary, 0.0);
    EXPECT_LE(e.covariance * e.covariance, e.varianceReal * e.varianceImaginary);
  }
  // An INPUT.TXT that does not describe the finished run: no ellipse, nothing claimed.
  solbound::test::writeFile(dir / "INPUT.TXT", "0\r\n39\r\n0.01 0.02 0.01 1.0 1.0\r\n0.00005\r\n");
  const StatisticalView none =
      readStatisticalView(dir.path(), readSummaryFile(dir / "RTEVO.TXT"), {1000, 1});
  EXPECT_TRUE(none.ellipses.empty());
  EXPECT_TRUE(none.checks.empty());
  ASSERT_EQ(plotIn(dir, {"--monte-carlo", "100"}), 0);
  EXPECT_NE(solbound::test::readFile(dir / "report.html")
                .find("Not made: the run's inputs (INPUT.TXT and the four reading files) are not "
                      "there or hold another number of points."),
            std::string::npos);
  ASSERT_EQ(plotIn(dir), 0);
  EXPECT_TRUE(
      pathsOfClass(solbound::test::readFile(dir / "report/point-001.svg"), "ellipse").empty());
}

TEST(StatisticalEllipse, TheCheckByDrawsIsReportedAndReproducible) {
  ScopedRunDir dir;
  finishedExampleRun(dir);
  const auto rtevo = [&] { return readSummaryFile(dir / "RTEVO.TXT"); };
  EXPECT_FALSE(readStatisticalView(dir.path(), rtevo(), {}).legacyMagnitudeSide);
  ASSERT_EQ(plotIn(dir, {"--monte-carlo", "300", "--seed", "4"}), 0);
  const std::string first = solbound::test::readFile(dir / "report.html");
  EXPECT_NE(first.find("300 draws per point (seed 4)"), std::string::npos);
  EXPECT_NE(first.find("Every draw fell inside the worst-case region at 40 of 40 points"),
            std::string::npos);
  EXPECT_NE(first.find("<th>Draws in region (%)</th><th>Draws in ellipse (%)</th>"),
            std::string::npos);
  EXPECT_NE(first.find("<td>100.00</td>"), std::string::npos);
  EXPECT_NE(first.find("the standards' magnitudes below 1, the passive side"), std::string::npos);
  ASSERT_EQ(plotIn(dir, {"--monte-carlo", "300", "--seed", "4"}), 0);
  EXPECT_EQ(solbound::test::readFile(dir / "report.html"), first);
  ASSERT_EQ(plotIn(dir), 0);
  EXPECT_EQ(solbound::test::readFile(dir / "report.html").find("Draws in region"),
            std::string::npos);

  // A run on the legacy side: the draws follow it, as its bounds show.
  EvaluationOptions legacy;
  legacy.legacyMagnitudeSide = true;
  finishedExampleRun(dir, legacy);
  EXPECT_TRUE(readStatisticalView(dir.path(), rtevo(), {}).legacyMagnitudeSide);
  ASSERT_EQ(plotIn(dir, {"--monte-carlo", "300", "--seed", "4"}), 0);
  const std::string above = solbound::test::readFile(dir / "report.html");
  EXPECT_NE(above.find("the standards' magnitudes above 1, the legacy side"), std::string::npos);
  EXPECT_NE(above.find("Every draw fell inside the worst-case region at 40 of 40 points"),
            std::string::npos);
}

// The first-order check beside the ellipse: the report names the run's largest excess, and
// marks a point above a tenth of its region's size in the notes and the summary table.
TEST(StatisticalEllipse, FirstOrderCheckNamesTheLargestExcessAndMarksPointsAboveATenth) {
  ScopedRunDir dir;
  finishedExampleRun(dir);
  FinishedRun run = readRun(dir.path());
  for (const RunPoint& point : run.points) {
    ASSERT_TRUE(point.firstOrderExcess);
    EXPECT_LT(*point.firstOrderExcess, 0.1F);  // the bundled example is not flagged
  }
  const std::string quiet = buildReport(run).html;
  EXPECT_NE(quiet.find("First-order check (the exact error model at the corners of each region): "
                       "the largest excess of the run is 1 % of the region's size, at point "),
            std::string::npos);
  EXPECT_EQ(quiet.find("beyond the first-order region"), std::string::npos);
  run.points[1].firstOrderExcess = 0.37F;
  const std::string flagged = buildReport(run).html;
  EXPECT_NE(flagged.find("the largest excess of the run is 37 % of the region's size, at point 2 "
                         "(frequency "),
            std::string::npos);
  EXPECT_NE(flagged.find("by more than a tenth of its size (the table gives each share); the "
                         "bounds may not hold there: point 2.</li>"),
            std::string::npos);
  EXPECT_NE(flagged.find("drawn; first order 37 %</a>"), std::string::npos);
}

// A run with --rigorous-bounds: its files hold the rigorous region, and each chart draws the
// first-order region of the same inputs beside it; a usual run's charts do not.
TEST(StatisticalEllipse, RigorousRunShowsTheFirstOrderRegionBesideItsOwn) {
  ScopedRunDir dir;
  EvaluationOptions rigorous;
  rigorous.rigorousBounds = true;
  finishedExampleRun(dir, rigorous);
  ASSERT_EQ(plotIn(dir), 0);
  for (int i = 1; i <= 40; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "report/point-%03d.svg", i);
    const std::string svg = solbound::test::readFile(dir / name);
    ASSERT_EQ(pathsOfClass(svg, "first-order-region").size(), 1U) << name;
    EXPECT_NE(svg.find(">first-order region<"), std::string::npos) << name;
  }
  finishedExampleRun(dir);
  ASSERT_EQ(plotIn(dir), 0);
  EXPECT_TRUE(
      pathsOfClass(solbound::test::readFile(dir / "report/point-001.svg"), "first-order-region")
          .empty());
}

TEST(StatisticalEllipse, DrawnAtKStandardDeviations) {
  // Variances 4 and 1 along axes turned by 30 degrees: at k = 2 the half-axes are 4 and 2.
  const double a = std::numbers::pi / 6;
  const double c = std::cos(a);
  const double s = std::sin(a);
  const StatisticalEllipse e{{1, 2}, 4 * c * c + s * s, 3 * c * s, 4 * s * s + c * c};
  SvgCanvas canvas(100, 100, "ellipse");
  const PlaneMapping identity{1.0, {0, 0}, {0, 0}};
  drawStatisticalEllipse(canvas, identity, e, 2.0);
  const std::string svg = canvas.element();
  const std::vector<std::string> paths = pathsOfClass(svg, "ellipse");
  ASSERT_EQ(paths.size(), 1U);
  const std::vector<Pixel> points = pathPoints(paths[0]);
  ASSERT_GT(points.size(), 50U);
  for (const Pixel& p : points) {
    const double x = p.x - 1;
    const double y = -p.y - 2;  // the chart's y axis points down
    const double u = x * c + y * s;
    const double v = -x * s + y * c;
    EXPECT_NEAR(u * u / 16 + v * v / 4, 1.0, 0.01) << p.x << " " << p.y;
  }
  // Values that are not finite draw nothing.
  SvgCanvas empty(100, 100, "none");
  drawStatisticalEllipse(empty, identity, {{1, 2}, std::nan(""), 0, 1}, 2.0);
  EXPECT_TRUE(pathsOfClass(empty.element(), "ellipse").empty());
}

}  // namespace
}  // namespace solbound::plot
