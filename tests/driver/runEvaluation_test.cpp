// End-to-end behaviour of a run: the executable started on a scratch run folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>

#include "testSupport.hpp"

namespace solbound {
namespace {

namespace fs = std::filesystem;

// What one command did. The tests compare the two streams separately because the program divides
// its messages between them: faults in the input files come on standard output, while warnings,
// usage errors and the closing count of points come on standard error.
struct RunResult {
  // The exit code, or -1 if the process did not end by a normal exit. The tests expect codes from
  // 0 to 3, so a crash cannot pass for one of them.
  int status;
  std::string out;
  std::string err;
};

/// Runs the executable with `arguments` (shell words); its standard output and error go to files
/// beside the folder `dir`, not into it.
RunResult runCommand(const test::ScopedRunDir& dir, const std::string& arguments) {
  // The suffix is appended to the folder's own path, which makes the two capture files its
  // siblings. Inside the folder they would show up in snapshot() and in the check that a folder
  // stayed empty.
  const std::string out = dir.path().string() + ".stdout";
  const std::string err = dir.path().string() + ".stderr";
  // The executable and the capture files are in single quotes, but `arguments` is pasted in as it
  // stands, so the shell splits it into words and strips its quotes. Paths in it therefore go
  // through word() first, and `''` reaches the program as one empty argument.
  const std::string command = std::string("'") + SOLBOUND_EXECUTABLE + "' " + arguments + " > '" +
                              out + "' 2> '" + err + "'";
  const int raw = std::system(command.c_str());
  // std::system gives a wait status, not an exit code: an exit with 3 has to be taken out with
  // WEXITSTATUS, which is valid only if WIFEXITED holds.
  RunResult result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::readFile(out),
                   test::readFile(err)};
  // Removed only now, after both texts are in `result`. They lie outside `dir`, so this function
  // deletes them itself.
  fs::remove(out);
  fs::remove(err);
  return result;
}

/// The path as one word of a shell command.
std::string word(const fs::path& path) {
  // Single quotes keep a folder such as "run 1" one argument. The path itself must hold no single
  // quote, which would end the quoting early.
  std::string quoted = "'";
  quoted += path.string();
  quoted += '\'';
  return quoted;
}

/// A run of the folder `dir`, with `options` before it.
RunResult runSolbound(const test::ScopedRunDir& dir, const std::string& options = "") {
  // With no options the command merely gets an extra space, which the shell drops.
  return runCommand(dir, options + " " + word(dir.path()));
}

using test::copyThreePoints;

// Rewrites the first two lines of INPUT.TXT, the result mode and the point count, and keeps the
// text from the third line on. The file must already have two complete lines. The mode is written
// too, so a call without one sets it to 0 whatever the file held.
void setPointCount(const test::ScopedRunDir& dir, int count, int mode = 0) {
  std::string input = test::readFile(dir / "INPUT.TXT");
  const std::size_t secondLine = input.find('\n') + 1;
  const std::size_t thirdLine = input.find('\n', secondLine) + 1;
  input = std::to_string(mode) + "\n" + std::to_string(count) + "\n" + input.substr(thirdLine);
  test::writeFile(dir / "INPUT.TXT", input);
}

std::string tenLines() {
  std::string text;
  for (int i = 0; i < 10; ++i) text += "old line " + std::to_string(i) + "\r\n";
  return text;
}

/// The names and contents of every file in the folder.
std::string snapshot(const test::ScopedRunDir& dir) {
  std::string all;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    all += entry.path().filename().string() + "\n";
    // A directory adds its name alone. The newline added after a file's contents matters to the
    // grid test below, which finds the end of a file ending in an empty line by three newlines in
    // a row.
    if (entry.is_regular_file()) all += test::readFile(entry.path()) + "\n";
  }
  return all;
}

int lineCount(const std::string& text) {
  int n = 0;
  // The comparison adds 1 for a newline and 0 otherwise, so a last line without its newline is not
  // counted.
  for (const char c : text) n += c == '\n';
  return n;
}

// Old summaries must be replaced as a whole, not overwritten from the start. The 8 files counted
// are two per point (3 x 2) and the two summaries; TEMP.TXT exists as well but is not in the
// count.
TEST(Run, ThreePointsOverTenLineSummaries) {
  test::ScopedRunDir dir;
  copyThreePoints(dir.path());
  test::writeFile(dir / "RTEVO.TXT", tenLines());
  test::writeFile(dir / "PTEVO.TXT", tenLines());
  const RunResult r = runSolbound(dir);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.err, "solbound: 3 points evaluated, 8 result files written, 0 warnings\n");
  for (const char* name : {"RTEVO.TXT", "PTEVO.TXT"}) {
    const std::string text = test::readFile(dir / name);
    EXPECT_EQ(lineCount(text), 3) << name;
    // A summary line is 112 characters: 9 before the first value, six fields of 16 with five
    // separators between them (9 + 96 + 5 = 110), and the two of the line end.
    EXPECT_EQ(text.size(), 3U * 112U) << name;
  }
  for (const char* name :
       {"150R.TXT", "150A.TXT", "1500R.TXT", "1500A.TXT", "4500R.TXT", "4500A.TXT", "TEMP.TXT"}) {
    EXPECT_TRUE(fs::exists(dir / name)) << name;
  }
}

// A negative count reads no point either.
TEST(Run, NoPointsCreatesMissingSummariesAndKeepsExistingOnes) {
  // Both counts must give the same outcome, including the "0 points" of the message: -1 is not
  // echoed there.
  for (const int count : {0, -1}) {
    test::ScopedRunDir dir;
    copyThreePoints(dir.path());
    setPointCount(dir, count);
    // Only one of the two summaries exists beforehand, so a single run shows both behaviours:
    // RTEVO.TXT stays as it was and PTEVO.TXT is created empty. Neither counts as a written result
    // file.
    test::writeFile(dir / "RTEVO.TXT", tenLines());
    const RunResult r = runSolbound(dir);
    EXPECT_EQ(r.status, 0) << count;
    EXPECT_EQ(r.err, "solbound: 0 points evaluated, 0 result files written, 0 warnings\n") << count;
    EXPECT_EQ(test::readFile(dir / "RTEVO.TXT"), tenLines()) << count;
    EXPECT_TRUE(fs::exists(dir / "PTEVO.TXT")) << count;
    EXPECT_EQ(test::readFile(dir / "PTEVO.TXT"), "") << count;
    EXPECT_FALSE(fs::exists(dir / "TEMP.TXT")) << count;
  }
}

// Each case spoils one file of an otherwise good folder and expects exit code 1, the exact message
// on standard output and a folder unchanged to the byte.
TEST(Run, BadInputStopsBeforeAnyResultFile) {
  struct Case {
    const char* name;
    const char* file;  // file to replace, or to remove when contents is null
    const char* contents;
    const char* message;
  };
  const Case cases[] = {
      {"missing file", "LD.LD", nullptr,
       "solbound: LD.LD: cannot be read: No such file or directory\n"},
      {"file ends early", "OP.OC", "  150.00 -1 -2\n\n",
       "solbound: OP.OC: expected the frequency, dB and degree values of point 2 (3 values), "
       "found the end of the file after line 2\n"},
      {"not a number", "ME.ME", "  150.00 -1.1375E+1 -4.198E+1\n\n 1500.00 abc 1\n",
       "solbound: ME.ME line 3: expected a number for the frequency, dB and degree values of "
       "point 2, found \"abc\"\n"},
      {"resolution field", "SH.SC",
       "  150.00 -1.1375E+1 -4.198E+1\n\n 1500.00 -1.0921 -1.567E+2\n\n 4500 1 1\n\n",
       "solbound: SH.SC line 3: expected decimal exponents in characters 18-19 and 28-29, found "
       "\"-1\" and \"  \"\n"},
      {"too many points", "INPUT.TXT", "0\n501\n0.01 0.02 0.01 1 1\n5E-05\n",
       "solbound: INPUT.TXT: expected at most 500 frequency points, found 501\n"},
      {"bad setting", "INPUT.TXT", "0\n3\n0.01 0.02 x 1 1\n5E-05\n",
       "solbound: INPUT.TXT line 3: expected a number for the five bounds of the standards (short "
       "magnitude, load radius, open magnitude, short phase, open phase), found \"x\"\n"},
      {"empty settings", "INPUT.TXT", "",
       "solbound: INPUT.TXT: expected the result mode (0 or 1) (1 value), found the end of the "
       "file\n"},
      {"result mode 2", "INPUT.TXT", "2\n3\n0.01 0.02 0.01 1 1\n5E-05\n",
       "solbound: INPUT.TXT: result mode 2 is neither 0 (reflection coefficient) nor 1 "
       "(impedance)\n"},
      {"result mode -1", "INPUT.TXT", "-1\n3\n0.01 0.02 0.01 1 1\n5E-05\n",
       "solbound: INPUT.TXT: result mode -1 is neither 0 (reflection coefficient) nor 1 "
       "(impedance)\n"},
      {"negative load radius", "INPUT.TXT", "0\n3\n0.01 -0.02 0.01 1 1\n5E-05\n",
       "solbound: INPUT.TXT: the load reflection radius -0.02 is negative; a disc cannot shrink "
       "the region\n"},
  };
  for (const Case& c : cases) {
    test::ScopedRunDir dir;
    copyThreePoints(dir.path());
    test::writeFile(dir / "RTEVO.TXT", tenLines());
    // No point has the integer part 7, so this run would not write the file itself. Together with
    // the old summary it shows that a failed run also leaves earlier results alone.
    test::writeFile(dir / "7R.TXT", "an earlier run's region file\r\n");
    if (c.contents == nullptr) {
      fs::remove(dir / c.file);
    } else {
      test::writeFile(dir / c.file, c.contents);
    }
    // Taken after the case's file is replaced or removed, so that the comparison below sees only
    // what the run itself changes.
    const std::string before = snapshot(dir);
    const RunResult r = runSolbound(dir);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.out, c.message) << c.name;
    // Nothing at all is written, not even the scratch file.
    EXPECT_EQ(snapshot(dir), before) << c.name;
  }
}

// Per-point files are named after the integer part of the frequency, so 150.20 and 150.70 both
// lead to 150R.TXT and 150A.TXT, and the later point's files remain. The run still succeeds, with
// a warning.
TEST(Run, SharedIntegerPartsAreReported) {
  test::ScopedRunDir dir;
  copyThreePoints(dir.path());
  for (const char* name : {"SH.SC", "OP.OC", "LD.LD", "ME.ME"}) {
    std::string text = test::readFile(dir / name);
    // The replacement is as wide as the text it replaces. SH.SC is read partly by character
    // position (the exponents in 18-19 and 28-29), so a shift of the line would turn this into an
    // input error.
    text.replace(text.find(" 1500.00"), 8, "  150.70");
    text.replace(text.find("  150.00"), 8, "  150.20");
    test::writeFile(dir / name, text);
  }
  const RunResult r = runSolbound(dir);
  EXPECT_EQ(r.status, 0);
  // Six files rather than eight: the pairs for 150 and 4500, and the two summaries.
  EXPECT_EQ(r.err,
            "solbound: 150R.TXT and 150A.TXT were written for the frequencies 150.20 150.70; only "
            "the files of 150.70 remain (use a finer frequency unit to keep them apart)\n"
            "solbound: 3 points evaluated, 6 result files written, 1 warning\n");
  EXPECT_TRUE(fs::exists(dir / "150R.TXT"));
  EXPECT_FALSE(fs::exists(dir / "1500R.TXT"));
}

TEST(Run, StandardsOnAnotherGridAreWarnedOncePerFileAndChangeNoResult) {
  test::ScopedRunDir dir;
  copyThreePoints(dir.path());
  // Two runs, so that the journal too marks the summary files as existing before the run.
  ASSERT_EQ(runSolbound(dir).status, 0);
  ASSERT_EQ(runSolbound(dir).status, 0);
  // The state after the second run is the reference; the standards' files are altered only after
  // it.
  const std::string before = snapshot(dir);
  // SH.SC off at its second and third points, LD.LD at its third; OP.OC 0.5 ppm off is the same
  // grid
  for (const auto& [name, from, to] :
       {std::tuple{"SH.SC", " 1500.00", " 1500.10"}, std::tuple{"SH.SC", " 4500.00", " 4501.00"},
        std::tuple{"LD.LD", " 4500.00", "  4500.1"}, std::tuple{"OP.OC", " 4500.00", "4500.002"}}) {
    std::string text = test::readFile(dir / name);
    // Eight characters again replace eight, which keeps the later columns in place. The shift from
    // 1500.00 to 1500.10 is about 67 ppm and is reported, while 4500.002 against 4500.00 is about
    // 0.44 ppm and stays under the limit of 1 ppm.
    text.replace(text.find(from), 8, to);
    test::writeFile(dir / name, text);
  }
  const RunResult r = runSolbound(dir);
  EXPECT_EQ(r.status, 0);
  // SH.SC is off at points 2 and 3 but gets one warning, for the first of them. Together with the
  // one for LD.LD that makes 2.
  EXPECT_EQ(r.err,
            "solbound: SH.SC: point 2 is at 1500.10 MHz, ME.ME's at 1500.00 MHz (more than 1 ppm "
            "apart); the files should share one frequency grid: each point takes the readings in "
            "file order and ME.ME's frequency\n"
            "solbound: LD.LD: point 3 is at 4500.10 MHz, ME.ME's at 4500.00 MHz (more than 1 ppm "
            "apart); the files should share one frequency grid: each point takes the readings in "
            "file order and ME.ME's frequency\n"
            "solbound: 3 points evaluated, 8 result files written, 2 warnings\n");
  // Every result file is the same; only the standards' files themselves differ.
  std::string after = snapshot(dir);
  // The cut below relies on these names being in the snapshot.
  for (const char* name : {"SH.SC", "OP.OC", "LD.LD"}) {
    EXPECT_NE(after.find(name), std::string::npos);
  }
  // Cuts the three altered files, name and contents, out of a snapshot. Between two points a file
  // has two newlines in a row; only at its end does the one added by snapshot() make three, so the
  // search stops at the end of the file and not at its first point.
  auto withoutStandards = [](std::string all) {
    for (const char* name : {"SH.SC\n", "OP.OC\n", "LD.LD\n"}) {
      const std::size_t at = all.find(name);
      const std::size_t end = all.find("\n\n\n", at);  // the file's last empty line and the gap
      all.erase(at, end + 3 - at);
    }
    return all;
  };
  EXPECT_EQ(withoutStandards(after), withoutStandards(before));
}

TEST(Run, ZeroLengthEdgeLinesAreEachFollowedByTheirExplanation) {
  test::ScopedRunDir dir;
  copyThreePoints(dir.path());
  // A short magnitude deviation of 0 gives two zero-length edges per point.
  test::writeFile(dir / "INPUT.TXT", "0\n3\n0 0.02 0.01 1 1\n5E-05\n");
  // runCommand() keeps the two streams apart, which loses their order relative to each other. Here
  // both go to one file, so its text shows that each explanation directly follows its console
  // line. `2>&1` must come after `>`: the other way round, standard error would not follow into
  // the file.
  const std::string both = dir.path().string() + ".both";
  const std::string command = std::string("'") + SOLBOUND_EXECUTABLE + "' '" + dir.path().string() +
                              "' > '" + both + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string bothText = test::readFile(both);
  fs::remove(both);
  std::string expected;
  // Three points with two edges each give six pairs of lines, hence the 6 warnings at the end.
  // Each string stops after the frequency; the common text closes the bracket with " MHz):".
  for (const char* point : {"1 (150.00", "2 (1500.00", "3 (4500.00"}) {
    for (int edge = 0; edge < 2; ++edge) {
      expected += std::string(" E R R O R   IN   P O I N T S\nsolbound: point ") + point +
                  " MHz): the console line E R R O R   IN   P O I N T S is an edge of zero "
                  "length: two corners of the region coincide (a contribution of size 0, or a "
                  "region too small to tell its corners apart at the result value); the region "
                  "is complete without it and the point's results are written as usual\n";
    }
  }
  expected += "solbound: 3 points evaluated, 8 result files written, 6 warnings\n";
  EXPECT_EQ(bothText, expected);
}

// Three names shared by points spread over the run, one of them by three points: a line per
// name in the order of the name's first point, its frequencies in file order.
TEST(Run, SharedIntegerPartsAreReportedInTheOrderOfTheirFirstPoints) {
  test::ScopedRunDir dir;
  copyThreePoints(dir.path());
  // The integer parts are 9, 5, 7, 5, 9, 7, 5, 6. So 9, 5 and 7 are shared, first met in that
  // order, and 6 stands alone and is not reported. Four distinct names give 4 x 2 point files, and
  // the two summaries bring the count to 10.
  const char* frequencies[] = {"    9.90", "    5.10", "    7.20", "    5.90",
                               "    9.00", "    7.80", "    5.50", "    6.00"};
  for (const char* name : {"SH.SC", "OP.OC", "LD.LD", "ME.ME"}) {
    // Eight points: the three points' line pairs over and over.
    std::vector<std::string> lines;
    std::istringstream in(test::readFile(dir / name));
    // getline drops the newline, so it is put back to let the lines be joined again unchanged.
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    std::string text;
    for (int i = 0; i < 8; ++i) {
      std::string value = lines[2 * static_cast<std::size_t>(i % 3)];
      value.replace(0, 8, frequencies[i]);
      text += value + lines[2 * static_cast<std::size_t>(i % 3) + 1];
    }
    test::writeFile(dir / name, text);
  }
  // Without the new count the run would still read three points and meet no shared name.
  setPointCount(dir, 8);
  const RunResult r = runSolbound(dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "solbound: 9R.TXT and 9A.TXT were written for the frequencies 9.90 9.00; only the "
            "files of 9.00 remain (use a finer frequency unit to keep them apart)\n"
            "solbound: 5R.TXT and 5A.TXT were written for the frequencies 5.10 5.90 5.50; only "
            "the files of 5.50 remain (use a finer frequency unit to keep them apart)\n"
            "solbound: 7R.TXT and 7A.TXT were written for the frequencies 7.20 7.80; only the "
            "files of 7.80 remain (use a finer frequency unit to keep them apart)\n"
            "solbound: 8 points evaluated, 10 result files written, 3 warnings\n");
}

// A directory in the place of an output file cannot be replaced by a regular file. The run must
// end with code 3, apart from the 1 of bad input and the 2 of bad usage.
TEST(Run, OutputFailuresAreNotSuccess) {
  struct Case {
    const char* blocked;
    const char* message;
  };
  const Case cases[] = {
      {"RTEVO.TXT",
       "solbound: RTEVO.TXT is a directory, not a regular file; nothing was replaced\n"},
      {"PTEVO.TXT",
       "solbound: PTEVO.TXT is a directory, not a regular file; nothing was replaced\n"},
      {"TEMP.TXT", "solbound: TEMP.TXT is a directory, not a regular file; nothing was replaced\n"},
      {"1500A.TXT",
       "solbound: 1500A.TXT is a directory, not a regular file; nothing was replaced\n"},
  };
  for (const Case& c : cases) {
    test::ScopedRunDir dir;
    copyThreePoints(dir.path());
    fs::create_directory(dir / c.blocked);
    const RunResult r = runSolbound(dir);
    EXPECT_EQ(r.status, 3) << c.blocked;
    EXPECT_EQ(r.out, c.message) << c.blocked;
    // 150R.TXT belongs to the first point. Its absence even when the second point's 1500A.TXT is
    // the blocked one shows that no point file is put in place before the obstacle is found.
    EXPECT_FALSE(fs::exists(dir / "150R.TXT")) << c.blocked;
  }
}

// Splits at "\r\n" and drops the line ends. Text after the last line end is left out, and an empty
// text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end = 0; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Reads field k, counted from 0, of a summary line without its line end: 9 characters come first,
// then fields of 16 with one between them. Field 0 starts at 9 and field 5 at 94, ending at 110,
// the line's length. A field without a number makes std::stod throw.
double fieldAt(const std::string& line, std::size_t k) {
  return std::stod(line.substr(9 + 17 * k, 16));
}

TEST(CommandLine, ExactBoundsHoldTheDefaultOnesAndChangeNothingElse) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    test::ScopedRunDir plain;
    copyThreePoints(plain.path());
    setPointCount(plain, 3, mode);
    ASSERT_EQ(runSolbound(plain).status, 0);
    test::ScopedRunDir exact;
    for (const auto& entry : fs::directory_iterator(plain.path())) {
      const std::string name = entry.path().filename().string();
      // The first run's results are left behind and INPUT.TXT is taken along, so the second folder
      // has the same inputs and mode but must produce its result files itself.
      if (name.ends_with(".TXT") && name != "INPUT.TXT") continue;
      fs::copy_file(entry.path(), exact / name);
    }
    const RunResult r = runSolbound(exact, "--exact-bounds");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* name : {"150A.TXT", "1500A.TXT", "4500A.TXT", "TEMP.TXT"}) {
      EXPECT_EQ(test::readFile(exact / name), test::readFile(plain.path() / name)) << name;
    }
    // Region files: everything but the four bound lines at their end is the same.
    for (const char* name : {"150R.TXT", "1500R.TXT", "4500R.TXT"}) {
      std::vector<std::string> got = linesOf(test::readFile(exact / name));
      std::vector<std::string> expected = linesOf(test::readFile(plain.path() / name));
      ASSERT_EQ(got.size(), expected.size());
      // Guards the resize below: the sizes are unsigned, so taking 4 from a shorter list would
      // wrap round to a huge length.
      ASSERT_GT(got.size(), 4U);
      got.resize(got.size() - 4);
      expected.resize(expected.size() - 4);
      EXPECT_EQ(got, expected) << name;
    }
    // At least one bound must move. If the option were ignored, the equalities and the one-sided
    // comparisons here would still hold.
    EXPECT_NE(test::readFile(exact / "PTEVO.TXT"), test::readFile(plain.path() / "PTEVO.TXT"));
    // Summary lines: the same values; every exact bound at or beyond the default one (the
    // samples lie within the region), up to the last written decimal.
    for (const char* name : {"RTEVO.TXT", "PTEVO.TXT"}) {
      const std::vector<std::string> got = linesOf(test::readFile(exact / name));
      const std::vector<std::string> expected = linesOf(test::readFile(plain.path() / name));
      ASSERT_EQ(got.size(), 3U) << name;
      ASSERT_EQ(expected.size(), 3U) << name;
      for (std::size_t i = 0; i < 3; ++i) {
        // The first 25 characters end with field 0. The 17 from 59 are a separator and field 3,
        // which starts at 9 + 3 * 17 = 60. These two fields are the values that the option must
        // not change.
        EXPECT_EQ(got[i].substr(0, 25), expected[i].substr(0, 25)) << name;
        EXPECT_EQ(got[i].substr(59, 17), expected[i].substr(59, 17)) << name;
        // A value at field v is followed by its lower bound at v + 1 and its upper bound at v + 2,
        // so the bounds are fields 1, 2, 4 and 5. The allowance of 1e-7 is one unit of the seventh
        // decimal.
        for (const std::size_t value : {0U, 3U}) {
          EXPECT_LE(fieldAt(got[i], value + 1), fieldAt(expected[i], value + 1) + 1e-7) << got[i];
          EXPECT_GE(fieldAt(got[i], value + 2), fieldAt(expected[i], value + 2) - 1e-7) << got[i];
        }
      }
    }
  }
}

TEST(CommandLine, HelpVersionAndUsage) {
  test::ScopedRunDir dir;
  const RunResult help = runCommand(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: solbound"), std::string::npos);
  const RunResult version = runCommand(dir, "--version");
  EXPECT_EQ(version.status, 0);
  // rfind with start 0 can match only at the beginning, so this asks whether the text starts with
  // "solbound ".
  EXPECT_EQ(version.out.rfind("solbound ", 0), 0U);
  EXPECT_NE(help.out.find("--exact-bounds"), std::string::npos);
  EXPECT_NE(help.out.find("--legacy-magnitude-side"), std::string::npos);
  EXPECT_NE(help.out.find("--rigorous-bounds"), std::string::npos);
  // Each option once, --jobs with a count, --recover with one folder, nothing else. An option
  // it does not know is named as such; a known one out of place is unexpected.
  struct Bad {
    const char* arguments;
    const char* said;
  };
  // run1 and run2 are never created: the arguments are judged before a folder is entered, which is
  // why these give code 2 and not the 1 of a folder that cannot be entered. Of two options that
  // exclude each other, the later one is named.
  const Bad cases[] = {
      {"--frobnicate", "unknown option '--frobnicate'"},
      {"run1 --exact-bound", "unknown option '--exact-bound'"},
      {"-x run1", "unknown option '-x'"},
      {"--recover run1 run2", "unexpected argument '--recover'"},
      {"--jobs 0 run1", "unexpected argument '--jobs'"},
      {"--jobs run1", "unexpected argument '--jobs'"},
      {"''", "unexpected argument ''"},
      {"--exact-bounds --exact-bounds", "unexpected argument '--exact-bounds'"},
      {"--recover --exact-bounds", "unexpected argument '--exact-bounds'"},
      {"run1 --help", "unexpected argument '--help'"},
      {"--legacy-magnitude-side run1 --legacy-magnitude-side",
       "unexpected argument '--legacy-magnitude-side'"},
      {"--recover --legacy-magnitude-side", "unexpected argument '--legacy-magnitude-side'"},
      {"--legacy-magnitude-side --recover", "unexpected argument '--recover'"},
      {"--rigorous-bounds --exact-bounds", "unexpected argument '--exact-bounds'"},
      {"--exact-bounds --rigorous-bounds", "unexpected argument '--rigorous-bounds'"},
      {"--recover --rigorous-bounds", "unexpected argument '--rigorous-bounds'"},
      {"--rigorous-bound", "unknown option '--rigorous-bound'"}};
  for (const Bad& c : cases) {
    const RunResult bad = runCommand(dir, c.arguments);
    EXPECT_EQ(bad.status, 2) << c.arguments;
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, std::string("solbound: ") + c.said +
                           "\nusage: solbound [--exact-bounds | --rigorous-bounds] "
                           "[--legacy-magnitude-side]\n       [--jobs N] [DIR...]\n       | "
                           "--recover [DIR] | --help | --version\n");
  }
  // Holds only because runCommand() puts its capture files beside the folder. It shows that
  // neither the information options nor the refused commands left anything in it.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// The legacy magnitude side gives the same files with a folder and --exact-bounds in any order,
// and its files differ from the default's.
TEST(CommandLine, LegacyMagnitudeSideInAnyOrder) {
  test::ScopedRunDir dir;
  const fs::path run = dir / "run";
  fs::create_directory(run);
  copyThreePoints(run);
  // Reads the files afresh at each call. All runs of this test write to the same folder, so the
  // text must be fetched before the next run replaces it.
  const auto results = [&run] {
    std::string all;
    for (const char* name : {"RTEVO.TXT", "PTEVO.TXT", "150R.TXT", "150A.TXT", "4500R.TXT"}) {
      all += test::readFile(run / name);
    }
    return all;
  };
  // The arguments with RUN standing for the run folder.
  const auto runWith = [&](const std::string& arguments) {
    std::string words = arguments;
    // Only the first RUN is replaced, by the quoted path. Arguments without it pass unchanged.
    const std::size_t at = words.find("RUN");
    if (at != std::string::npos) words.replace(at, 3, word(run));
    return runCommand(dir, words);
  };
  ASSERT_EQ(runWith("RUN").status, 0);
  const std::string passive = results();
  ASSERT_EQ(runWith("--legacy-magnitude-side RUN").status, 0);
  const std::string legacy = results();
  ASSERT_EQ(runWith("--exact-bounds --legacy-magnitude-side RUN").status, 0);
  const std::string legacyExact = results();
  // The three reference texts must differ, or the comparisons in the loop below could not tell an
  // option that works from one that is ignored.
  EXPECT_NE(legacy, passive);
  EXPECT_NE(legacyExact, legacy);
  struct Order {
    const char* arguments;
    const std::string* expected;
  };
  // The plain run comes last, straight after runs with both options, so it also shows that a
  // folder does not carry an option over to the next run.
  const Order orders[] = {{"--legacy-magnitude-side RUN", &legacy},
                          {"RUN --legacy-magnitude-side", &legacy},
                          {"--legacy-magnitude-side --exact-bounds RUN", &legacyExact},
                          {"RUN --exact-bounds --legacy-magnitude-side", &legacyExact},
                          {"--exact-bounds RUN --legacy-magnitude-side", &legacyExact},
                          {"RUN", &passive}};
  for (const Order& o : orders) {
    ASSERT_EQ(runWith(o.arguments).status, 0) << o.arguments;
    EXPECT_EQ(results(), *o.expected) << o.arguments;
  }
}

// Everything a run looks at is in the folder given, not in the working directory: here the
// per-point files an earlier run left there, and the journal.
TEST(CommandLine, EarlierPointFilesAreThoseOfTheFolderGiven) {
  test::ScopedRunDir dir;
  const fs::path run = dir / "run";
  fs::create_directory(run);
  copyThreePoints(run);
  // None of the three points has the integer part 7, so the run leaves this file in place and has
  // to report it as an earlier one.
  test::writeFile(run / "7R.TXT", "an earlier run's region file\r\n");
  const RunResult r = runCommand(dir, word(run));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("solbound: 1 per-point file of an earlier run is left beside this run's "
                       "(7R.TXT)"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(fs::exists(run / ".solbound.jnl"));
}

TEST(CommandLine, RunsInTheFolderGivenAndRefusesOneThatCannotBeEntered) {
  test::ScopedRunDir dir;
  // The space in the name checks that the folder reaches the program and is entered as one
  // argument.
  const fs::path run = dir / "run 1";
  fs::create_directory(run);
  copyThreePoints(run);
  const RunResult r = runCommand(dir, "--exact-bounds " + word(run));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir / "run 1/4500R.TXT"));
  EXPECT_EQ(test::readFile(dir / "run 1/RTEVO.TXT").size(), 3U * 112U);

  // The run above finished, so there is nothing to recover, and that counts as success. The option
  // is also accepted after the folder.
  const RunResult recover = runCommand(dir, word(run) + " --recover");
  EXPECT_EQ(recover.status, 0);
  EXPECT_EQ(recover.err, "solbound: no interrupted run to finish\n");

  // A folder that cannot be entered gives code 1 like a bad input file, but its message goes to
  // standard error and standard output stays empty.
  const std::string missingName = (dir / "no-such-run").string();
  const RunResult missing = runCommand(dir, word(missingName));
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "solbound: cannot enter the run folder '" + missingName +
                             "': No such file or directory\n");
  // An existing regular file fails for a different reason than a missing name, and the message
  // must pass on the system's own text for it.
  test::writeFile(dir / "plain", "");
  const std::string plainName = (dir / "plain").string();
  EXPECT_EQ(runCommand(dir, word(plainName)).err,
            "solbound: cannot enter the run folder '" + plainName + "': Not a directory\n");
  // nothing was written beside the run folder
  EXPECT_FALSE(fs::exists(dir / "RTEVO.TXT"));
}

}  // namespace
}  // namespace solbound
