// Whole runs found by the fuzz target whose bounds did not hold the point's own result value.
// The region is the sum of contributions that each contain zero, so the rectangular bounds of
// every point must hold the result value. With contributions some twenty orders of magnitude
// apart the convex hull of the region once decided turns from rounded coordinate differences,
// dropped the corners near the value and left a segment that missed it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "faultSupport.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

/// The number in a 16-character summary field starting at `column` (1-based); NaN when the
/// field shows none (asterisks, NaN, Inf).
double field(const std::string& line, std::size_t column) {
  const std::string text = line.substr(column - 1, 16);
  if (text.find_first_not_of(" -.0123456789") != std::string::npos) return std::nan("");
  return std::strtod(text.c_str(), nullptr);
}

TEST(RegionFinding, HugeContributionsKeepTheResultValueInsideTheBounds) {
  test::ScopedRunDir dir;
  // A short magnitude deviation of 1e30 and an open phase half-width of 1e10 degrees.
  test::writeFile(dir / "INPUT.TXT", "0\n1\n1E30 1.9878 0.01 0.01 1E10\n0.00005\n");
  test::writeFile(dir / "SH.SC", " 1551.36 -9.0363E-0 -5.336E+2\n\n");
  test::writeFile(dir / "OP.OC", " 1551.36 -2.8781E+1 -2.590E+2\n\n");
  test::writeFile(dir / "LD.LD", " 1551.36 -8.6752E+1 3.2564E+2\n\n");
  test::writeFile(dir / "ME.ME", " 1551.36 -3.1345E+1 1.9488E+2\n\n");
  const test::RunResult r = test::runSolbound(dir.path());
  ASSERT_EQ(r.status, 0) << r.console;
  const std::string line = test::readFile(dir / "RTEVO.TXT").substr(0, 110);
  // value, lower and upper bound of the real part (columns 10, 27, 44) and of the imaginary
  // part (61, 78, 95); a bound too wide for its field is not checked.
  for (const std::size_t at : {10U, 61U}) {
    const double value = field(line, at);
    const double lower = field(line, at + 17);
    const double upper = field(line, at + 34);
    EXPECT_FALSE(lower > value) << line;
    EXPECT_FALSE(value > upper) << line;
  }
}

}  // namespace
}  // namespace solbound
