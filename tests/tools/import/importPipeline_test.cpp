// The bundled example exported as Touchstone, imported and run: the corrected values must be
// those of the run on the example itself.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "importer.hpp"
#include "input/readReadingFile.hpp"
#include "testSupport.hpp"

namespace solbound::importer {
namespace {

namespace fs = std::filesystem;

constexpr int kExamplePoints = 40;
const char* const kReadingFiles[] = {"SH.SC", "OP.OC", "LD.LD", "ME.ME"};

/// Writes the reading file `name` of `from` as a raw Touchstone file in Hz and RI.
void exportAsTouchstone(const fs::path& from, const char* name, const fs::path& to) {
  const ReadingFile file =
      readReadingFile(name, test::readFile(from / name), kExamplePoints, FrequencyUse::kNamesFiles);
  const ReadingArray& readings = file.readings;
  const PointArray& frequencies = file.frequencies;
  std::string text = "! raw readings exported from an analyser\n# Hz S RI R 50\n";
  for (int i = 1; i <= kExamplePoints; ++i) {
    char line[128];
    std::snprintf(line, sizeof line, "%.0f %.9e %.9e\n", double(frequencies[i]) * 1e6,
                  double(readings[i].re), double(readings[i].im));
    text += line;
  }
  test::writeFile(to, text);
}

int runSolbound(const fs::path& dir) {
  const std::string command =
      "'" SOLBOUND_EXECUTABLE "' '" + dir.string() + "' > '" + (dir / "CONSOLE").string() + "'";
  return std::system(command.c_str());
}

std::vector<std::vector<double>> summaryNumbers(const fs::path& file) {
  std::vector<std::vector<double>> lines;
  std::istringstream text(test::readFile(file));
  for (std::string line; std::getline(text, line);) {
    std::istringstream numbers(line);
    std::vector<double> values;
    for (double value = 0.0; numbers >> value;) values.push_back(value);
    lines.push_back(values);
  }
  return lines;
}

/// Imports the Touchstone export of the example in `dir` into `dir`/`folder` (with `extra`
/// options) and runs it, and runs the example's own reading files with the imported INPUT.TXT in
/// `folder`-reference beside it.
void importAndRun(const fs::path& dir, const std::string& folder,
                  const std::vector<std::string>& extra, const fs::path& example) {
  const auto in = [&dir](const std::string& name) { return (dir / name).string(); };
  std::vector<std::string> args = {"--short", in("short.s1p"), "--open",    in("open.s1p"),
                                   "--load",  in("load.s1p"),  "--device",  in("dut.s1p"),
                                   "--dir",   in(folder),      "--template"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::ostringstream out, err;
  ASSERT_EQ(runImport(args, out, err), 0) << err.str();
  ASSERT_EQ(runSolbound(dir / folder), 0);
  const fs::path reference = dir / (folder + "-reference");
  fs::create_directory(reference);
  fs::copy_file(dir / folder / "INPUT.TXT", reference / "INPUT.TXT");
  for (const char* name : kReadingFiles) fs::copy_file(example / name, reference / name);
  ASSERT_EQ(runSolbound(reference), 0);
  EXPECT_EQ(test::readFile(dir / folder / "CONSOLE"), test::readFile(reference / "CONSOLE"));
}

/// The numbers of both summary files of `dir`/`folder` against those of its reference run, the
/// fields `columns` of each line within 1e-4.
void expectSummariesNear(const fs::path& dir, const std::string& folder,
                         const std::vector<std::size_t>& columns) {
  for (const char* summary : {"RTEVO.TXT", "PTEVO.TXT"}) {
    SCOPED_TRACE(folder + "/" + summary);
    const auto expected = summaryNumbers(dir / (folder + "-reference") / summary);
    const auto actual = summaryNumbers(dir / folder / summary);
    ASSERT_EQ(actual.size(), static_cast<std::size_t>(kExamplePoints));
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      ASSERT_EQ(actual[i].size(), 7U) << "line " << i + 1;
      ASSERT_EQ(actual[i].size(), expected[i].size());
      EXPECT_EQ(actual[i][0], expected[i][0]) << "frequency of line " << i + 1;
      // The readings travelled through float RI values and back to four mantissa decimals; the
      // corrected values and their bounds may move by a unit in the last decimal at most.
      for (const std::size_t j : columns) {
        EXPECT_NEAR(actual[i][j], expected[i][j], 1e-4) << "line " << i + 1 << " value " << j;
      }
    }
  }
}

TEST(ImportPipeline, TheExampleImportedFromTouchstoneGivesTheExampleResults) {
#ifndef SOLBOUND_EXECUTABLE
  GTEST_SKIP() << "the solbound executable is not part of this build";
#else
  if (!fs::exists(SOLBOUND_EXECUTABLE)) GTEST_SKIP() << SOLBOUND_EXECUTABLE " is not built";
  test::ScopedRunDir dir;
  const fs::path example = fs::path(SOLBOUND_SOURCE_DIR) / "examples";
  const char* const touchstoneNames[] = {"short.s1p", "open.s1p", "load.s1p", "dut.s1p"};
  for (int k = 0; k < 4; ++k) {
    exportAsTouchstone(example, kReadingFiles[k], dir / touchstoneNames[k]);
  }
  const std::string template3 =
      "0\r\n40\r\n0.01 0.02 0.01 1.0 1.0  (defaults: short deviation, load radius, open "
      "deviation, short phase, open phase)\r\n";

  // Placed from -180 to 180 degrees, as the example's own files are, the readings are the
  // example's and so are the bounds. The negative phases carry three decimals, so the
  // template's factor is half a unit of the third, ten times the example's own 0.00005.
  importAndRun(dir.path(), "signed", {"--signed-phase"}, example);
  EXPECT_EQ(test::readFile(dir / "signed/INPUT.TXT"), template3 + "0.0005\r\n");
  expectSummariesNear(dir.path(), "signed", {1, 2, 3, 4, 5, 6});

  // From 0 to 360 degrees (the default) every value keeps four decimals and the factor is the
  // example's; the corrected values are the example's, while the bounds follow the exponents
  // of the phases as written (333.43 has a larger one than -26.57).
  importAndRun(dir.path(), "default", {}, example);
  EXPECT_EQ(test::readFile(dir / "default/INPUT.TXT"), template3 + "0.00005\r\n");
  expectSummariesNear(dir.path(), "default", {1, 4});
#endif
}

}  // namespace
}  // namespace solbound::importer
