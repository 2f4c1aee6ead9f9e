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
  const auto in = [&dir](const char* name) { return (dir / name).string(); };
  const std::vector<std::string> args = {"--short", in("short.s1p"), "--open",    in("open.s1p"),
                                         "--load",  in("load.s1p"),  "--device",  in("dut.s1p"),
                                         "--dir",   in("imported"),  "--template"};
  std::ostringstream out, err;
  ASSERT_EQ(runImport(args, out, err), 0) << err.str();
  // The example's bounds are the template's defaults, which the template names as such. Its
  // negative phases carry three decimals, so the template's factor is half a unit of the third,
  // ten times the example's own 0.00005; the reference run takes the template's settings.
  EXPECT_EQ(test::readFile(dir / "imported/INPUT.TXT"),
            "0\r\n40\r\n0.01 0.02 0.01 1.0 1.0  (defaults: short deviation, load radius, open "
            "deviation, short phase, open phase)\r\n0.0005\r\n");
  ASSERT_EQ(runSolbound(dir.path() / "imported"), 0);
  fs::create_directory(dir / "reference");
  fs::copy_file(dir / "imported/INPUT.TXT", dir / "reference/INPUT.TXT");
  for (const char* name : kReadingFiles) fs::copy_file(example / name, dir / "reference" / name);
  ASSERT_EQ(runSolbound(dir.path() / "reference"), 0);

  EXPECT_EQ(test::readFile(dir / "imported/CONSOLE"), test::readFile(dir / "reference/CONSOLE"));
  for (const char* summary : {"RTEVO.TXT", "PTEVO.TXT"}) {
    SCOPED_TRACE(summary);
    const auto expected = summaryNumbers(dir / "reference" / summary);
    const auto actual = summaryNumbers(dir / "imported" / summary);
    ASSERT_EQ(actual.size(), static_cast<std::size_t>(kExamplePoints));
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      ASSERT_EQ(actual[i].size(), 7U) << "line " << i + 1;
      ASSERT_EQ(actual[i].size(), expected[i].size());
      EXPECT_EQ(actual[i][0], expected[i][0]) << "frequency of line " << i + 1;
      // The readings travelled through float RI values and back to four mantissa decimals; the
      // corrected values and their bounds may move by a unit in the last decimal at most.
      for (std::size_t j = 1; j < actual[i].size(); ++j) {
        EXPECT_NEAR(actual[i][j], expected[i][j], 1e-4) << "line " << i + 1 << " value " << j;
      }
    }
  }
#endif
}

}  // namespace
}  // namespace solbound::importer
