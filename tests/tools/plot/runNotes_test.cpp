// The notes of a report: one note per kind of finding, its points listed compactly, and the
// short names of a point's findings for the table and results.csv.

#include "plot/runNotes.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "plot/report.hpp"
#include "plot/runInputFindings.hpp"
#include "plotTestSupport.hpp"

namespace solbound::plot {
namespace {

TEST(RunNotes, ListPointsCompactly) {
  struct Case {
    std::vector<std::size_t> indices;
    const char* text;
  };
  for (const Case& c :
       std::vector<Case>{{{2}, "point 3"},
                         {{0, 1}, "points 1 and 2"},
                         {{0, 1, 2}, "points 1\u20133"},
                         {{0, 1, 2, 3, 6, 8, 9, 10, 11}, "points 1\u20134, 7 and 9\u201312"},
                         {{4, 6, 7}, "points 5, 7 and 8"}}) {
    EXPECT_EQ(compactPointList(c.indices), c.text);
  }
}

TEST(RunNotes, OneNotePerKindWhateverTheNumberOfPoints) {
  const std::filesystem::path example =
      std::filesystem::path(SOLBOUND_SOURCE_DIR) / "tests" / "data" / "example-run" / "mode0";
  FinishedRun run = readRun(example);
  ASSERT_EQ(run.points.size(), 40U);
  std::vector<RegionChart> charts;
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    charts.push_back(drawRegionChart(run.points[i], i + 1, run.mode));
  }
  EXPECT_TRUE(collectRunNotes(run, charts).empty());
  // Draws outside the region at points 3 to 30 and 33; every other point's draws inside.
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    const bool outside = (i >= 2 && i <= 29) || i == 32;
    run.points[i].drawCheck = api::DrawCheck{100, outside ? 99U : 100U, 95, outside ? 1e-4 : 0};
  }
  const RunNotes notes = collectRunNotes(run, charts);
  const std::vector<std::string> sentences = notes.sentences();
  ASSERT_EQ(sentences.size(), 1U);
  EXPECT_TRUE(sentences[0].ends_with(": points 3\u201330 and 33.")) << sentences[0];
  EXPECT_EQ(notes.labelsOf(32), std::vector<std::string>{"draw outside the region"});
  EXPECT_TRUE(notes.labelsOf(31).empty());
  // The small chart of such a point says so too.
  const double span = commonThumbnailSpan(charts);
  EXPECT_NE(
      drawRegionThumbnail(charts[32], run.points[32], 33, span).element().find("draws outside"),
      std::string::npos);
  EXPECT_EQ(
      drawRegionThumbnail(charts[31], run.points[31], 32, span).element().find("draws outside"),
      std::string::npos);
}

// The run's inputs beside its results: a standard's file off ME.ME's grid at two points,
// per-point files of an earlier run, and a resolution factor finer than the readings'
// decimals; each a note, the first with its points, the others saying what they are.
TEST(RunNotes, WhatTheInputsSayBesideTheResults) {
  solbound::test::ScopedRunDir dir;
  const std::filesystem::path source(SOLBOUND_SOURCE_DIR);
  std::filesystem::copy(source / "tests" / "data" / "example-run" / "mode0", dir.path(),
                        std::filesystem::copy_options::recursive);
  for (const char* name : {"SH.SC", "OP.OC", "LD.LD", "ME.ME"}) {
    std::filesystem::copy_file(source / "examples" / name, dir / name);
  }
  std::string shortFile = solbound::test::readFile(dir / "SH.SC");
  // Points 2 and 3 0.1 MHz off.
  for (const auto& [from, to] : {std::pair{"    56.0 ", "    56.1 "}, {"    63.0 ", "    63.1 "}}) {
    shortFile.replace(shortFile.find(from), 9, to);
  }
  solbound::test::writeFile(dir / "SH.SC", shortFile);
  solbound::test::writeFile(dir / "INPUT.TXT", "0\r\n40\r\n0.01 0.02 0.01 1.0 1.0\r\n0.000005\r\n");
  for (const char* name : {"7R.TXT", "7A.TXT"})
    solbound::test::writeFile(dir / name, "earlier\r\n");

  const FinishedRun run = readRun(dir.path());
  std::vector<RegionChart> charts;
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    charts.push_back(drawRegionChart(run.points[i], i + 1, run.mode));
  }
  const RunNotes notes = collectRunNotes(run, charts);
  const std::vector<std::string> sentences = notes.sentences();
  ASSERT_EQ(sentences.size(), 3U);
  EXPECT_TRUE(sentences[0].starts_with("The frequency of a standard's reading file differs"));
  EXPECT_TRUE(sentences[0].ends_with(": points 2 and 3.")) << sentences[0];
  EXPECT_TRUE(sentences[1].ends_with(": 7R.TXT and 7A.TXT.")) << sentences[1];
  // The example's negative phases show three decimals.
  EXPECT_TRUE(
      sentences[2].ends_with(": the resolution factor 5e-06 of INPUT.TXT is less than "
                             "0.0005, half a unit of the last of the 3 mantissa decimals "
                             "the readings show; raise it to 0.0005."))
      << sentences[2];
  EXPECT_EQ(run.inputFindings.offGrid[1], "SH.SC");
  EXPECT_EQ(notes.labelsOf(2), std::vector<std::string>{"standard off the grid"});
}

TEST(RunNotes, MantissaDecimals) {
  struct Case {
    const char* text;
    std::optional<int> decimals;
  };
  for (const Case& c : {Case{"-1.2345E+1", 4}, Case{"-1.234E+2", 3}, Case{"5E-1", 0},
                        Case{"1.5e-3", 1}, Case{"12.5", std::nullopt}}) {
    EXPECT_EQ(mantissaDecimals(c.text), c.decimals) << c.text;
  }
}

}  // namespace
}  // namespace solbound::plot
