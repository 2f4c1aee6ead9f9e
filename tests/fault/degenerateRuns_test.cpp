// Runs on degenerate data that must still complete: a region of zero size (every bound and the
// resolution factor zero) and undefined points (the open reading equal to the short reading).
// The same runs are the ones checked with valgrind.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "faultSupport.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

/// The six value fields of a summary line.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  for (std::size_t at = 9; at + 16 <= line.size(); at += 17) out.push_back(line.substr(at, 16));
  return out;
}

TEST(DegenerateRun, ZeroRegionGivesBoundsEqualToTheValue) {
  test::ScopedRunDir dir;
  test::copyThreePoints(dir.path());
  test::writeFile(dir / "INPUT.TXT", "0\n3\n0 0 0 0 0\n0\n");
  const test::RunResult r = test::runSolbound(dir.path());
  EXPECT_EQ(r.status, 0) << r.console;
  for (const char* name : {"RTEVO.TXT", "PTEVO.TXT"}) {
    const std::vector<std::string> lines = linesOf(test::readFile(dir / name));
    ASSERT_EQ(lines.size(), 3U) << name;
    for (const std::string& line : lines) {
      ASSERT_EQ(line.size(), 110U) << name;
      const std::vector<std::string> f = fields(line);
      // value, lower, upper of the first part, then of the second part
      if (std::string(name) == "RTEVO.TXT") {
        EXPECT_EQ(f[1], f[0]) << name << ": " << line;
        EXPECT_EQ(f[2], f[0]) << name << ": " << line;
        EXPECT_EQ(f[4], f[3]) << name << ": " << line;
        EXPECT_EQ(f[5], f[3]) << name << ": " << line;
        continue;
      }
      // A region of no size has no tolerance: where the sampled magnitude or phase of the
      // value rounds inward, the bound is the exact one rounded outward, one float step off.
      for (const std::size_t value : {0U, 3U}) {
        const double v = std::stod(f[value]);
        const double lower = std::stod(f[value + 1]);
        const double upper = std::stod(f[value + 2]);
        EXPECT_TRUE(lower <= v && v <= upper) << line;
        EXPECT_LE(upper - lower, 1.5e-7) << line;
      }
    }
  }
  // Each point's widened region has edges of zero length; the run says so and goes on.
  EXPECT_NE(r.console.find(" E R R O R   IN   P O I N T S\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "4500R.TXT"));
}

TEST(DegenerateRun, OpenEqualToShortGivesUndefinedPoints) {
  for (const int mode : {0, 1}) {
    test::ScopedRunDir dir;
    test::copyThreePoints(dir.path());
    fs::copy_file(dir / "SH.SC", dir / "OP.OC", fs::copy_options::overwrite_existing);
    test::writeFile(dir / "INPUT.TXT", std::to_string(mode) + "\n3\n0.01 0.02 0.01 0 0\n0\n");
    const test::RunResult r = test::runSolbound(dir.path());
    EXPECT_EQ(r.status, 0) << r.console;
    for (const char* name : {"RTEVO.TXT", "PTEVO.TXT"}) {
      const std::vector<std::string> lines = linesOf(test::readFile(dir / name));
      ASSERT_EQ(lines.size(), 3U) << name;
      for (const std::string& line : lines) {
        for (const std::string& f : fields(line)) EXPECT_EQ(f, "             NaN") << line;
      }
    }
    const std::vector<std::string> region = linesOf(test::readFile(dir / "150R.TXT"));
    ASSERT_GE(region.size(), 29U);
    EXPECT_EQ(region.back(), "  4              NaN              NaN");
    // Each point is named on standard error with the cause.
    for (const char* point : {"1 (150.00", "2 (1500.00", "3 (4500.00"}) {
      const std::string line = std::string("solbound: point ") + point +
                               " MHz): the corrected value is not a number: the readings of the "
                               "open and the short are equal; the point's results are written "
                               "as NaN\n";
      EXPECT_NE(r.console.find(line), std::string::npos) << mode << " " << point;
    }
  }
}

}  // namespace
}  // namespace solbound
