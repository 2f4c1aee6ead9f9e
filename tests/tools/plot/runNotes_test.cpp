// The notes of a report: one note per kind of finding, its points listed compactly, and the
// short names of a point's findings for the table and results.csv.

#include "plot/runNotes.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "plot/report.hpp"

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
}

}  // namespace
}  // namespace solbound::plot
