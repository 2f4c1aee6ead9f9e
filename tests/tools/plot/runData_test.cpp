/*
 * Checks how the files of a finished run are read back into a FinishedRun and how a point's
 * frequency leads to the names of its own files. Tests of good input read a fixture directly or
 * from an altered copy; the malformed cases damage a copy and compare the complete error text.
 * Missing or inconsistent files raise InputError, whereas NaN or asterisks in a field are kept as
 * states of that field. The last tests call the label functions directly, which cut a frequency to
 * its integer part and list the names a rounded frequency may stand for.
 */
#include "plot/runData.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "files/pointLabel.hpp"
#include "files/resultFiles.hpp"
#include "plotTestSupport.hpp"

namespace solbound::plot {
namespace {

namespace fs = std::filesystem;
using solbound::test::readFile;
using solbound::test::ScopedRunDir;
using solbound::test::writeFile;
using test::copyFixture;

/// Replaces the first occurrence of `from` in the file by `to`.
void edit(const fs::path& file, const std::string& from, const std::string& to) {
  // Text that is absent is a test failure, so a changed fixture cannot quietly turn a damage step
  // into a no-op. The assertion returns from this helper alone; the calling test goes on.
  std::string bytes = readFile(file);
  const std::size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  writeFile(file, bytes.replace(at, from.size(), to));
}

// The name shown for a run must not depend on how its path was typed: with a trailing slash, with
// dot segments or relative to the working directory.
TEST(RunData, TheRunFolderIsNamedByItsOwnName) {
  solbound::test::ScopedRunDir dir;
  fs::create_directories(dir / "data/run1");
  const std::string base = dir.path().string();
  struct Case {
    std::string given;
    std::string name;
  };
  // A path with a trailing slash has an empty filename in std::filesystem, yet run1/ must give
  // run1. In the third path the ".." cancels run1, which leaves data, and the root has no name but
  // its slash.
  for (const Case& c : {Case{base + "/data/run1", "run1"}, Case{base + "/data/run1/", "run1"},
                        Case{base + "/./data/run1/..", "data"}, Case{"/", "/"}}) {
    EXPECT_EQ(folderName(c.given), c.name) << c.given;
  }
  // No folder, or ".": the working directory, named as its full path names it (whichever it is:
  // "/" names the root).
  for (const char* given : {"", "."}) {
    EXPECT_EQ(folderName(given), folderName(fs::current_path())) << given;
  }
}

// Spot checks from both summary files, the region file and the arc file. Comparing text instead of
// numbers shows that the digits are kept as printed.
TEST(RunData, ReadsACompleteRun) {
  const FinishedRun run = readRun(test::fixture("phys-22"));
  EXPECT_EQ(run.mode, ResultMode::kImpedance);
  ASSERT_EQ(run.points.size(), 2U);
  const RunPoint& second = run.points[1];
  EXPECT_EQ(second.frequency, 2500.0);
  EXPECT_EQ(second.rectangular.values[0].text, "98.4803162");
  // The same digits are expected as the upper phase bound of the region file further down, since
  // both files state that bound.
  EXPECT_EQ(second.polar.values[5].text, "0.0669967");
  ASSERT_TRUE(second.files.has_value());
  EXPECT_EQ(second.files->regionName, "2500R.TXT");
  const RegionFile& region = second.files->region;
  EXPECT_EQ(region.vertices.size(), 48U);
  // Each straight edge joins two vertices of its own, so the 24th edge, at index 23, joins
  // vertices 47 and 48.
  EXPECT_EQ(region.edges[23].firstVertex.value, 47);
  EXPECT_EQ(region.edges[23].secondVertex.value, 48);
  EXPECT_EQ(region.real.lower.text, "92.9396133");
  EXPECT_EQ(region.phase.upper.text, "0.0669967");
  const ArcRow& firstArc = second.files->arcs[0];
  // Arcs fill the gaps between the edges. The first one closes the outline, from the last vertex
  // back to vertex 1.
  EXPECT_EQ(firstArc.startVertex.value, 48);
  EXPECT_EQ(firstArc.endVertex.value, 1);
  EXPECT_EQ(firstArc.radius.text, "5.5149570");
}

TEST(RunData, AcceptsLineFeedsWithoutCarriageReturns) {
  ScopedRunDir dir;
  copyFixture("phys-22", dir.path());
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    std::string bytes = readFile(entry.path());
    // Removing every carriage return makes each line one byte shorter, so line lengths must be
    // checked without the line end.
    std::erase(bytes, '\r');
    writeFile(entry.path(), bytes);
  }
  const FinishedRun run = readRun(dir.path());
  EXPECT_EQ(run.points.at(1).files->region.vertices.size(), 48U);
}

// One kind of damage per case, with the exact message it must cause, including line, columns and
// the expected content where they apply.
TEST(RunData, NamesTheFileThatIsMissingOrMalformed) {
  struct Case {
    const char* name;
    // One of the lambdas captures rt2500, which a plain function pointer could not hold.
    std::function<void(const fs::path&)> damage;
    std::string message;  // the end of the message, after the directory
  };
  // The second line of RTEVO.TXT, complete with its line end. Inserting it twice in its own place
  // gives that file a third line while PTEVO.TXT keeps two.
  const std::string rt2500 =
      " 2500.00       98.4803162       92.9396133      105.0332413       -0.4610087       "
      "-7.5314503        6.5965667\r\n";
  const Case cases[] = {
      {"missing summary", [](const fs::path& d) { fs::remove(d / "PTEVO.TXT"); },
       "PTEVO.TXT: file is missing"},
      {"missing arc file", [](const fs::path& d) { fs::remove(d / "2500A.TXT"); },
       "2500A.TXT: file is missing"},
      {"missing settings", [](const fs::path& d) { fs::remove(d / "INPUT.TXT"); },
       "INPUT.TXT: file is missing"},
      {"short summary line",
       [](const fs::path& d) { edit(d / "RTEVO.TXT", "6.5965667\r\n", "6.596567\r\n"); },
       "RTEVO.TXT: line 2: 109 characters, expected 110"},
      {"word in a number field",
       [](const fs::path& d) { edit(d / "RTEVO.TXT", "101.3471069", "101.34710xx"); },
       "RTEVO.TXT: line 1: columns 10-25 hold \"     101.34710xx\", not a number with 7 "
       "decimals"},
      {"summary files of different length",
       [&](const fs::path& d) { edit(d / "RTEVO.TXT", rt2500, rt2500 + rt2500); },
       "PTEVO.TXT: 2 lines, but RTEVO.TXT has 3"},
      {"region file too short",
       [](const fs::path& d) {
         // A line of this part of the file takes 39 bytes with its line end, so 780 bytes are
         // exactly 20 lines.
         writeFile(d / "500R.TXT", readFile(d / "500R.TXT").substr(0, 780));
       },
       "500R.TXT: 20 lines, expected 29 to 77"},
      {"vertex line lost",
       [](const fs::path& d) {
         edit(d / "500R.TXT", " 10      101.8453903       -6.3367810\r\n", "");
         edit(d / "500R.TXT", "  1       95.6210632      108.1664658\r\n",
              "  1       95.6210632      108.1664658\r\n  1       95.6210632      108.1664658\r\n");
       },
       "500R.TXT: line 11: columns 2-3 hold \"11\", expected the number 10"},
      {"edge naming a vertex beyond the file",
       [](const fs::path& d) { edit(d / "500R.TXT", "   24  47  48\r\n", "   24  47  49\r\n"); },
       "500R.TXT: line 73: vertex 49 is not among the 48 vertices of the file"},
      {"arc file with a row too few",
       [](const fs::path& d) {
         const std::string bytes = readFile(d / "500A.TXT");
         // Cutting 100 bytes off the end leaves 23 lines of the 24 expected.
         writeFile(d / "500A.TXT", bytes.substr(0, bytes.size() - 100));
       },
       "500A.TXT: 23 lines, expected 24"},
      {"result mode neither 0 nor 1",
       [](const fs::path& d) { writeFile(d / "INPUT.TXT", "2\n2\n0 0 0 0 0\n1\n"); },
       "INPUT.TXT: the result mode \"2\" is neither 0 nor 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRunDir dir;
    copyFixture("phys-22", dir.path());
    c.damage(dir.path());
    try {
      // The call must throw, so reaching the next statement is a failure. An exception of another
      // type is not caught here and fails the test through the framework.
      readRun(dir.path());
      ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
      // Joining the message to the directory as if it were a file name gives the full path
      // followed by the text, with forward slashes.
      const std::string expected = (dir.path() / c.message).generic_string();
      EXPECT_EQ(error.what(), expected);
    }
  }
}

// Files are named by the integer part of the frequency, so 100.20 and 100.70 both lead to
// 100R.TXT. The files count as the last point's, and the earlier point gets a reason instead.
TEST(RunData, PointsOfTheSameIntegerFrequencyShareTheFilesOfTheLast) {
  ScopedRunDir dir;
  copyFixture("phys-22", dir.path());
  for (const char* file : {"RTEVO.TXT", "PTEVO.TXT"}) {
    // The replacements are as long as the originals, which keeps the fixed columns in place. Both
    // summary files need the same change to stay consistent.
    edit(dir.path() / file, "  500.00", "  100.20");
    edit(dir.path() / file, " 2500.00", "  100.70");
  }
  fs::rename(dir.path() / "2500R.TXT", dir.path() / "100R.TXT");
  fs::rename(dir.path() / "2500A.TXT", dir.path() / "100A.TXT");
  const FinishedRun run = readRun(dir.path());
  EXPECT_FALSE(run.points[0].files.has_value());
  EXPECT_NE(run.points[0].filesAbsentReason.find("replaced by point 2 (frequency 100.70 MHz)"),
            std::string::npos);
  ASSERT_TRUE(run.points[1].files.has_value());
  EXPECT_EQ(run.points[1].files->regionName, "100R.TXT");
}

// A frequency of 499.997 is printed as 500.00 but cut to 499 in the file name, so the reader has
// to try 499 when no files named 500 exist.
TEST(RunData, FindsTheFilesOfAFrequencyThatRoundsUpToWholeUnits) {
  ScopedRunDir dir;
  copyFixture("phys-22", dir.path());
  fs::rename(dir.path() / "500R.TXT", dir.path() / "499R.TXT");
  fs::rename(dir.path() / "500A.TXT", dir.path() / "499A.TXT");
  const FinishedRun run = readRun(dir.path());
  EXPECT_EQ(run.points[0].files->regionName, "499R.TXT");
}

// Fields without a number do not stop the reading: each keeps a state that tells NaN from
// asterisks.
TEST(RunData, DegenerateRunKeepsMissingFieldsAsMissing) {
  const FinishedRun run = readRun(test::fixture("degenerate"));
  ASSERT_EQ(run.points.size(), 3U);
  const RunPoint& nanPoint = run.points[1];
  EXPECT_EQ(nanPoint.rectangular.values[1].state, FieldState::kNotANumber);
  EXPECT_EQ(nanPoint.rectangular.values[5].state, FieldState::kOverflow);
  EXPECT_EQ(nanPoint.files->region.vertices[0].re.state, FieldState::kNotANumber);
  // The frequency 12345.0 does not fit the summary field; ME.ME names its files.
  const RunPoint& wide = run.points[2];
  EXPECT_EQ(wide.rectangular.frequency.state, FieldState::kOverflow);
  EXPECT_EQ(wide.frequency, 12345.0);
  EXPECT_EQ(wide.frequencyText, "12345.0");
  EXPECT_TRUE(wide.frequencyFromDevice);
  EXPECT_EQ(frequencyLabel(wide), "12345.0 MHz (ME.ME)");
  ASSERT_TRUE(wide.files.has_value());
  EXPECT_EQ(wide.files->regionName, "12345R.TXT");
}

// Losing ME.ME is not an error. The point stays in the run with neither a frequency nor files, and
// the reason says why.
TEST(RunData, WithoutMeMeAPointOfAsteriskFrequencyHasNoFiles) {
  ScopedRunDir dir;
  copyFixture("degenerate", dir.path());
  fs::remove(dir.path() / "ME.ME");
  const FinishedRun run = readRun(dir.path());
  EXPECT_FALSE(run.points[2].frequency.has_value());
  EXPECT_FALSE(run.points[2].files.has_value());
  EXPECT_NE(run.points[2].filesAbsentReason.find("ME.ME does not give it"), std::string::npos);
}

// Parses the columns as a field with two decimals, as in the summary files. The result is
// dereferenced unchecked, so the columns must form a field; asterisks do, and give no labels.
std::vector<std::string> labelsOf(const char* columns) {
  return pointFileLabels(*parseFixedField(columns, 2));
}

TEST(PointFileLabel, IntegerPartOfTheSummaryFrequency) {
  using Labels = std::vector<std::string>;
  // The fraction is cut toward zero, not rounded down: 7.90 gives 7 and -5.50 gives -5. Cutting
  // -0.50 gives 0 without a sign.
  EXPECT_EQ(labelsOf("   7.90"), Labels{"7"});
  EXPECT_EQ(labelsOf("   0.50"), Labels{"0"});
  EXPECT_EQ(labelsOf("  -0.50"), Labels{"0"});
  EXPECT_EQ(labelsOf("  -5.50"), Labels{"-5"});
  EXPECT_EQ(labelsOf(" 999.99"), Labels{"999"});
  EXPECT_EQ(labelsOf(" 2450.70"), Labels{"2450"});
  // Whole units may come from a frequency just below them (49.997 shows as 50.00, named 49).
  EXPECT_EQ(labelsOf("  50.00"), (Labels{"50", "49"}));
  // The second label is the neighbour toward zero, for negative values too: -4.997 is printed as
  // -5.00 but cut to -4. Zero has one label, since values just above or below it are cut to 0 as
  // well.
  EXPECT_EQ(labelsOf("1000.00"), (Labels{"1000", "999"}));
  EXPECT_EQ(labelsOf("   1.00"), (Labels{"1", "0"}));
  EXPECT_EQ(labelsOf("  -5.00"), (Labels{"-5", "-4"}));
  EXPECT_EQ(labelsOf("  -1.00"), (Labels{"-1", "0"}));
  EXPECT_EQ(labelsOf("   0.00"), Labels{"0"});
  EXPECT_TRUE(labelsOf("*******").empty());
}

// Here the frequency itself is known, so there is a single label at most: 49.997 gives 49 straight
// away. The value 5e9, beyond the 32-bit integer range, gives none.
TEST(PointFileLabel, LabelsOfDeviceFrequencies) {
  EXPECT_EQ(labelOfFrequency(12345.0F), "12345");
  EXPECT_EQ(labelOfFrequency(49.997F), "49");
  EXPECT_EQ(labelOfFrequency(-150.5F), "-150");
  EXPECT_EQ(labelOfFrequency(-0.5F), "0");
  EXPECT_FALSE(labelOfFrequency(5e9F).has_value());
  EXPECT_EQ(frequencyText(12345.0F), "12345.0");
  EXPECT_EQ(frequencyText(20000.5F), "20000.5");
  // The text follows from the value and not from its spelling, so this gives the same digits as
  // 12345.0 above.
  EXPECT_EQ(frequencyText(1.2345e4F), "12345.0");
}

TEST(PointFileLabel, ReadsTheFrequenciesOfMeMeInFreeFormat) {
  solbound::test::ScopedRunDir dir;
  // A read that runs over a line end, a comma, extra values and blank lines between points.
  solbound::test::writeFile(dir / "ME.ME",
                            " 12345.0 -1.0E+1\r\n 2.0E+1\r\n\r\n 20000.5,-3 4 99 99\r\n\r\n\r\n"
                            "\t30000 1 2\r\n");
  // Each point takes three numbers, and the rest of the line where the third stands is dropped.
  // The first point ends with 2.0E+1 on the second line; the next takes 20000.5, -3 and 4 and
  // leaves both 99s unread.
  const auto frequencies = readDeviceFrequencies(dir / "ME.ME", 3);
  ASSERT_TRUE(frequencies.has_value());
  EXPECT_EQ(*frequencies, (std::vector<float>{12345.0F, 20000.5F, 30000.0F}));
  // Asking for more points than the file holds gives no list at all instead of a shorter one.
  EXPECT_FALSE(readDeviceFrequencies(dir / "ME.ME", 4).has_value());
  EXPECT_FALSE(readDeviceFrequencies(dir / "MISSING.ME", 1).has_value());
  solbound::test::writeFile(dir / "ME.ME", " 12345.0 -1.0E+1 2.0E+1\r\n 1,5e 1 2\r\n");
  // The comma separates 1 from 5e, which is not a complete number, so the good first point is
  // discarded along with the second.
  EXPECT_FALSE(readDeviceFrequencies(dir / "ME.ME", 2).has_value());
}

}  // namespace
}  // namespace solbound::plot
