/*
 * Checks how the readings of a run become frequency charts: phases in radians are unwrapped into
 * continuous bands in degrees, magnitudes are turned into return loss, and the resulting content
 * is drawn as SVG. The unwrapping and return loss tests compare numbers, partly on runs read from
 * fixtures, while the drawing tests search the SVG text for classes and labels. Values and bounds
 * are optional throughout, and a missing one has to stay missing or leave a gap.
 */
#include "plot/frequencyChart.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "plot/frequencySeries.hpp"
#include "plot/runData.hpp"
#include "plotTestSupport.hpp"

namespace solbound::plot {
namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;
constexpr double kTurn = 2.0 * std::numbers::pi;

// Entries 3, 4 and 5 of a point's polar values are the phase, its lower bound and its upper bound
// in radians, the order PhaseReading takes them in.
std::vector<PhaseReading> readingsOf(const FinishedRun& run) {
  std::vector<PhaseReading> readings;
  for (const RunPoint& point : run.points) {
    const auto& v = point.polar.values;
    readings.push_back({v[3].value, v[4].value, v[5].value});
  }
  return readings;
}

TEST(PhaseBands, RangeAcrossPiStaysOnePieceAroundAContinuousValue) {
  // The value passes from just below pi to just above -pi; the ranges are stored with one bound
  // beyond pi (second point) or below -pi (third point).
  const std::vector<PhaseReading> readings = {
      {3.10, 3.00, 3.25}, {-3.13, 3.05, 3.30}, {-3.05, -3.20, -2.95}};
  // At the second point only the value needs a turn, -3.13 + 6.2832 = 3.1532, which lies between
  // its bounds 3.05 and 3.30 as stored. At the third the value and both bounds move. A fixed shift
  // for the whole reading would therefore be wrong.
  const std::vector<PhaseBand> bands = unwrapPhases(readings);
  ASSERT_EQ(bands.size(), 3U);
  const double values[] = {3.10, -3.13 + kTurn, -3.05 + kTurn};
  const double lows[] = {3.00, 3.05, -3.20 + kTurn};
  const double highs[] = {3.25, 3.30, -2.95 + kTurn};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(*bands[i].valueDeg, values[i] * kDeg, 1e-9) << i;
    EXPECT_NEAR(*bands[i].lowerDeg, lows[i] * kDeg, 1e-9) << i;
    EXPECT_NEAR(*bands[i].upperDeg, highs[i] * kDeg, 1e-9) << i;
    EXPECT_FALSE(bands[i].aroundOrigin);
  }
}

// Bounds a full turn apart say nothing about direction, so the stored 0 to 6.2831855 is replaced
// by the value plus and minus 180 degrees: -67.05 gives -247.05 to 112.95. The ordinary range
// between the two keeps its own bounds.
TEST(PhaseBands, FullTurnAroundTheOriginIsCentredOnTheValue) {
  const std::vector<PhaseBand> bands =
      unwrapPhases({{-1.1702130, 0.0, 6.2831855}, {0.2, -1.0, 1.2}, {0.3, 0.0, 6.2831855}});
  EXPECT_TRUE(bands[0].aroundOrigin);
  EXPECT_NEAR(*bands[0].lowerDeg, -1.1702130 * kDeg - 180, 1e-9);
  EXPECT_NEAR(*bands[0].upperDeg, -1.1702130 * kDeg + 180, 1e-9);
  EXPECT_FALSE(bands[1].aroundOrigin);
  EXPECT_NEAR(*bands[1].lowerDeg, -1.0 * kDeg, 1e-9);
  EXPECT_TRUE(bands[2].aroundOrigin);
  EXPECT_NEAR(*bands[2].upperDeg - *bands[2].lowerDeg, 360, 1e-9);
}

// The second point has bounds only; they move up a turn, to 3.083 and 3.333, to stay beside the
// 3.10 before them. The third value still continues from 3.10 across the gap, and its absent lower
// bound is not made up.
TEST(PhaseBands, MissingValueTakesItsPlaceFromTheValueBefore) {
  const std::vector<PhaseBand> bands =
      unwrapPhases({{3.10, 3.00, 3.25}, {std::nullopt, -3.20, -2.95}, {-3.12, std::nullopt, 3.3}});
  EXPECT_FALSE(bands[1].valueDeg.has_value());
  EXPECT_NEAR(*bands[1].lowerDeg, (-3.20 + kTurn) * kDeg, 1e-9);
  EXPECT_NEAR(*bands[2].valueDeg, (-3.12 + kTurn) * kDeg, 1e-9);
  EXPECT_FALSE(bands[2].lowerDeg.has_value());
}

// The bounds and values are read without asking whether they are there, so a run listed here must
// have all three at every point.
TEST(PhaseBands, ReferenceRunsKeepEveryValueInsideItsBand) {
  for (const char* name : {"phys-03", "random-25", "phys-22"}) {
    const std::vector<PhaseBand> bands = unwrapPhases(readingsOf(readRun(test::fixture(name))));
    for (const PhaseBand& band : bands) {
      EXPECT_LE(*band.lowerDeg, *band.valueDeg) << name;
      EXPECT_GE(*band.upperDeg, *band.valueDeg) << name;
    }
  }
}

TEST(ReturnLoss, TheUpperMagnitudeBoundGivesTheLowerReturnLoss) {
  // Return loss is -20 log10 of the magnitude and falls as the magnitude grows, so the bounds
  // swap: 0.3604933 gives the lower one, 8.86 dB, and 0.3094756 the upper one, 10.19 dB. The copy
  // is not const because the lower magnitude bound of point 2 is set to 0 below, which would make
  // its return loss infinite; the chart ends that band at 10.19 + 6 = 16.19 dB instead.
  FinishedRun run = readRun(test::fixture("phys-03"));
  // |Γ| 0.3333214 within 0.3094756 and 0.3604933 at point 1.
  run.points[1].polar.values[1].value = 0.0;  // point 2: a perfect match not excluded
  const FrequencyChartContent rl = returnLossSeries(run);
  ASSERT_EQ(rl.points.size(), 4U);
  EXPECT_NEAR(*rl.points[0].value, 9.5427, 1e-4);
  EXPECT_NEAR(*rl.points[0].lower, -20 * std::log10(0.3604933), 1e-12);
  EXPECT_NEAR(*rl.points[0].upper, -20 * std::log10(0.3094756), 1e-12);
  // Point 2's band runs 6 dB above the highest finite return loss of the run, and is named.
  EXPECT_NEAR(*rl.points[1].upper, -20 * std::log10(0.3094756) + 6.0, 1e-12);
  EXPECT_NE(rl.notes.back().find("at point 2: no upper bound of the return loss"),
            std::string::npos)
      << rl.notes.back();
}

TEST(FrequencyChart, NamedLinesInsteadOfTheBand) {
  FrequencyChartContent content{"half-widths", "y", {}, {}};
  content.lines = {{"Re", {}}, {"Im", {}}};
  // The points carry frequencies only, so there is nothing to draw a band from. Im lacks its
  // middle value, which leaves points 0 and 1 and points 3 and 4 as separate pieces. The
  // frequencies reach 2500 MHz, and the axis is expected in GHz.
  for (int i = 0; i < 5; ++i) {
    content.points.push_back({500.0 * (i + 1), std::nullopt, std::nullopt, std::nullopt});
    content.lines[0].values.push_back(0.01 * i);
    content.lines[1].values.push_back(i == 2 ? std::nullopt : std::optional<double>(0.02));
  }
  const std::string svg = drawFrequencyChart(content).element();
  EXPECT_EQ(test::pathsOfClass(svg, "band").size(), 0U);
  // One line for Re, two pieces for Im around its missing value (one a lone mark).
  std::size_t lines = 0;
  for (std::size_t at = svg.find("class=\"series\""); at != std::string::npos;
       at = svg.find("class=\"series\"", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 3U);
  EXPECT_NE(svg.find(">Re</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Frequency (GHz)</text>"), std::string::npos);
}

std::size_t countOf(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

TEST(FrequencyChart, ValuesCarryMarksOnlyWhenFew) {
  // Marks on every value would cover a narrow band; beyond 40 points the value is a line only.
  for (const std::size_t points : {std::size_t{40}, std::size_t{41}}) {
    FrequencyChartContent content{"title", "y", {}, {}};
    for (std::size_t i = 0; i < points; ++i) {
      const double f = 10.0 * static_cast<double>(i + 1);
      content.points.push_back({f, 1.0, 0.999, 1.001});
    }
    const std::string svg = drawFrequencyChart(content).element();
    // The closing quote is part of the search text, so the class value-line is not counted as a
    // mark.
    EXPECT_EQ(countOf(svg, "class=\"value\""), points <= 40 ? points : 0U) << points;
    EXPECT_EQ(countOf(svg, "class=\"value-line\""), 1U);
    EXPECT_NE(svg.find(">Frequency (MHz)</text>"), std::string::npos);
  }
}

}  // namespace
}  // namespace solbound::plot
