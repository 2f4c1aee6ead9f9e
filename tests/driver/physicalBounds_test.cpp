// Do the bounds hold the true value? A simulated analyser measures real standards and a device:
// random error terms, a short and an open with some loss and an offset phase within the bounds
// of INPUT.TXT, a load within its radius. The raw readings come from the error model
//   m = e00 + e10e01 G / (1 - e11 G)
// in double precision and are written to the reading files as an analyser displays them (four
// mantissa decimals, three for a negative phase), with the resolution factor that covers that
// rounding. The program then runs on the folder, and the device's true reflection (mode 0) or
// impedance (mode 1) must lie within the rectangular and the polar bounds of every point.
// Nothing here uses the program's own numerics: the check is the physics against the files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "common/displayResolution.hpp"
#include "files/readingFile.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

using Cd = std::complex<double>;
using readingfiles::ReadingLine;

constexpr int kPointsPerRun = 50;
constexpr int kRunsPerMode = 40;
constexpr double kLargestBound = 0.01;

/// One run folder's inputs and the true value of every point.
struct SimulatedRun {
  std::vector<ReadingLine> shortLines, openLines, loadLines, deviceLines;
  std::vector<Cd> trueValues;
  std::string bounds[5];
};

class Simulator {
 public:
  explicit Simulator(unsigned seed, double devicePhaseSpread = std::numbers::pi,
                     double largestBound = kLargestBound)
      : rng_(seed), devicePhaseSpread_(devicePhaseSpread), largest_(largestBound) {}

  /// A run of random instruments, standards and devices of |Gamma| up to `largestDevice`
  /// (0.95 in reflection mode, 0.9 in impedance mode by default); from `smallestDevice` on.
  SimulatedRun makeRun(int mode, double smallestDevice = 0.0, double largestDevice = 0.0) {
    const double largest = largestDevice > 0.0 ? largestDevice : mode == 0 ? 0.95 : 0.9;
    SimulatedRun run;
    // The bounds of INPUT.TXT line 3: short and open magnitude deviation, load radius, and
    // the two phase half-widths in degrees (up to 0.01 radian).
    const double shortLoss = uniform(0.0, largest_);
    const double loadRadius = uniform(0.0, largest_);
    const double openLoss = uniform(0.0, largest_);
    const double shortPhaseDeg = uniform(0.0, largest_ * 180.0 / std::numbers::pi);
    const double openPhaseDeg = uniform(0.0, largest_ * 180.0 / std::numbers::pi);
    const double values[5] = {shortLoss, loadRadius, openLoss, shortPhaseDeg, openPhaseDeg};
    for (int k = 0; k < 5; ++k) {
      std::ostringstream text;
      text.precision(6);
      text << values[k];
      run.bounds[k] = text.str();
    }
    const double radian = std::numbers::pi / 180.0;
    for (int i = 0; i < kPointsPerRun; ++i) {
      const Cd e00 = polar(0.005, 0.1);
      const Cd e11 = polar(0.05, 0.3);
      const Cd tracking = polar(0.5, 1.0);
      const auto reading = [&](Cd g) { return e00 + tracking * g / (1.0 - e11 * g); };
      // Passive standards: magnitudes 1 - loss at worst, phases within their half-widths.
      const Cd shortStandard = -std::polar(1.0 - shortLoss * uniform(0.0, 1.0),
                                           shortPhaseDeg * radian * uniform(-1.0, 1.0));
      const Cd openStandard = std::polar(1.0 - openLoss * uniform(0.0, 1.0),
                                         openPhaseDeg * radian * uniform(-1.0, 1.0));
      const Cd loadStandard =
          std::polar(loadRadius * std::sqrt(uniform(0.0, 1.0)), uniform(-3.2, 3.2));
      const Cd device = std::polar(uniform(smallestDevice, largest),
                                   uniform(-devicePhaseSpread_, devicePhaseSpread_));
      const double f = 100.0 + 10.0 * i;
      run.shortLines.push_back(displayed(f, reading(shortStandard)));
      run.openLines.push_back(displayed(f, reading(openStandard)));
      run.loadLines.push_back(displayed(f, reading(loadStandard)));
      run.deviceLines.push_back(displayed(f, reading(device)));
      run.trueValues.push_back(mode == 0 ? device : 50.0 * (1.0 + device) / (1.0 - device));
    }
    return run;
  }

 private:
  double uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }
  Cd polar(double lo, double hi) {
    return std::polar(uniform(lo, hi), uniform(-std::numbers::pi, std::numbers::pi));
  }
  static ReadingLine displayed(double frequencyMhz, Cd m) {
    return {frequencyMhz, 20.0 * std::log10(std::abs(m)), std::arg(m) * 180.0 / std::numbers::pi};
  }
  std::mt19937 rng_;
  double devicePhaseSpread_;
  double largest_;
};

/// Writes the folder: the four reading files and INPUT.TXT, whose resolution factor is half a
/// unit of the fewest decimals any file's values carry.
void writeRun(const test::ScopedRunDir& dir, const SimulatedRun& run, int mode) {
  using namespace readingfiles;
  const std::vector<ReadingLine>* files[] = {&run.shortLines, &run.openLines, &run.loadLines,
                                             &run.deviceLines};
  const char* names[] = {"SH.SC", "OP.OC", "LD.LD", "ME.ME"};
  int fewest = kMaxMantissaDecimals;
  for (int k = 0; k < 4; ++k) {
    const ReadingFileText text = writeReadingFile(*files[k], kMaxMantissaDecimals);
    fewest = std::min(fewest, text.fewestDecimals);
    test::writeFile(dir / names[k], text.bytes);
  }
  std::ostringstream input;
  input << mode << "\r\n"
        << kPointsPerRun << "\r\n"
        << run.bounds[0] << " " << run.bounds[1] << " " << run.bounds[2] << " " << run.bounds[3]
        << " " << run.bounds[4] << "\r\n"
        << halfUnitOfLastDecimalText(fewest) << "\r\n";
  test::writeFile(dir / "INPUT.TXT", input.str());
}

/// The numbers of each line of a summary file.
std::vector<std::vector<double>> summaryRows(const std::string& text) {
  std::vector<std::vector<double>> rows;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<double> row;
    std::string field;
    while (fields >> field) row.push_back(std::strtod(field.c_str(), nullptr));  // NaN too
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

bool phaseWithin(double phase, double lower, double upper, double slack) {
  for (const double turn : {-2.0, 0.0, 2.0}) {
    const double p = phase + turn * std::numbers::pi;
    if (p >= lower - slack && p <= upper + slack) return true;
  }
  return false;
}

/// Runs the program on the folder `dir` with `options`; its standard error.
std::string runProgram(const test::ScopedRunDir& dir, const std::string& options) {
  const std::string err = dir.path().string() + ".stderr";
  const std::string command = std::string("'") + SOLBOUND_EXECUTABLE + "' " + options + " '" +
                              dir.path().string() + "' > /dev/null 2> '" + err + "'";
  const int raw = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
  std::string text = test::readFile(err);
  std::filesystem::remove(err);
  return text;
}

/// What a run's bounds did with the true values.
struct Outcome {
  int outside = 0;        // points whose true value lies outside the rectangular or polar bounds
  int withoutBounds = 0;  // points whose bounds are not numbers
  std::string warnings;   // the run's standard error
};

/// Runs the program on the run's folder and counts the points whose true value lies outside
/// the rectangular or the polar bounds, and those without bounds.
Outcome runOutcome(const test::ScopedRunDir& dir, const SimulatedRun& run,
                   const std::string& options) {
  Outcome outcome;
  outcome.warnings = runProgram(dir, options);
  const auto rect = summaryRows(test::readFile(dir / "RTEVO.TXT"));
  const auto polar = summaryRows(test::readFile(dir / "PTEVO.TXT"));
  EXPECT_EQ(rect.size(), run.trueValues.size());
  EXPECT_EQ(polar.size(), run.trueValues.size());
  for (std::size_t i = 0; i < run.trueValues.size() && i < rect.size() && i < polar.size(); ++i) {
    const Cd z = run.trueValues[i];
    // The files' seven decimals and the single-precision corners.
    const double slack = 1e-7 + 1e-6 * std::abs(z);
    const std::vector<double>& r = rect[i];
    const std::vector<double>& p = polar[i];
    const bool inRectangle = r.size() == 7 && z.real() >= r[2] - slack &&
                             z.real() <= r[3] + slack && z.imag() >= r[5] - slack &&
                             z.imag() <= r[6] + slack;
    const bool inPolar = p.size() == 7 && std::abs(z) >= p[2] - slack &&
                         std::abs(z) <= p[3] + slack &&
                         phaseWithin(std::arg(z), p[5], p[6], slack / std::abs(z) + 1e-7);
    const bool bounded =
        r.size() == 7 && std::all_of(r.begin(), r.end(), [](double x) { return std::isfinite(x); });
    outcome.withoutBounds += !bounded;
    outcome.outside += bounded && !(inRectangle && inPolar);
  }
  return outcome;
}

/// The points outside the bounds or without them, of a run within bounds up to 0.01 and away
/// from an open, where the first-order region holds and no point is flagged.
int pointsOutside(const test::ScopedRunDir& dir, const SimulatedRun& run,
                  const std::string& options) {
  const Outcome outcome = runOutcome(dir, run, options);
  EXPECT_EQ(outcome.warnings.find("beyond the first-order region"), std::string::npos)
      << outcome.warnings;
  return outcome.outside + outcome.withoutBounds;
}

TEST(PhysicalBounds, TrueValueWithinTheBoundsOfEveryPoint) {
  for (const int mode : {0, 1}) {
    Simulator simulator(2027U + static_cast<unsigned>(mode));
    int outside = 0;
    int legacyOutside = 0;
    for (int k = 0; k < kRunsPerMode; ++k) {
      test::ScopedRunDir dir;
      const SimulatedRun run = simulator.makeRun(mode);
      writeRun(dir, run, mode);
      outside += pointsOutside(dir, run, "");
      // The legacy side of the magnitudes: the same readings, bounds that can miss.
      legacyOutside += pointsOutside(dir, run, "--legacy-magnitude-side");
    }
    ::testing::Test::RecordProperty("outside on the legacy side, mode " + std::to_string(mode),
                                    legacyOutside);
    EXPECT_EQ(outside, 0) << "mode " << mode << ": of " << kRunsPerMode * kPointsPerRun;
    EXPECT_GT(legacyOutside, kRunsPerMode * kPointsPerRun / 100) << "mode " << mode;
  }
}

// Bounds of the standards up to 0.1, where the first-order region is furthest from the exact
// model: the rigorous bounds hold the true value at every point they bound, and at most 2 % of
// the points go without bounds.
TEST(PhysicalBounds, RigorousBoundsHoldWhereTheFirstOrderRegionFails) {
  constexpr double kLargeBound = 0.1;
  int firstOrderOutside = 0;
  for (const int mode : {0, 1}) {
    Simulator simulator(4054U + static_cast<unsigned>(mode), std::numbers::pi, kLargeBound);
    Outcome rigorous;
    for (int k = 0; k < kRunsPerMode / 2; ++k) {
      test::ScopedRunDir dir;
      const SimulatedRun run = simulator.makeRun(mode);
      writeRun(dir, run, mode);
      firstOrderOutside += runOutcome(dir, run, "").outside;
      const Outcome o = runOutcome(dir, run, "--rigorous-bounds");
      rigorous.outside += o.outside;
      rigorous.withoutBounds += o.withoutBounds;
    }
    EXPECT_EQ(rigorous.outside, 0) << "mode " << mode;
    EXPECT_LE(rigorous.withoutBounds, kRunsPerMode / 2 * kPointsPerRun / 50) << "mode " << mode;
  }
  ::testing::Test::RecordProperty("outside the first-order bounds", firstOrderOutside);
}

// A device near an open measured in impedance mode: the exact model lies far beyond the
// first-order region, and the run says so for each such point and counts it in its closing line.
TEST(PhysicalBounds, DeviceNearAnOpenInImpedanceModeIsFlagged) {
  Simulator simulator(11U, 0.1);
  test::ScopedRunDir dir;
  SimulatedRun run = simulator.makeRun(1, 0.985, 0.995);
  // The usual bounds of a lab (the standards drawn lie within them too).
  const char* usual[5] = {"0.01", "0.02", "0.01", "1.0", "1.0"};
  for (int k = 0; k < 5; ++k) run.bounds[k] = usual[k];
  writeRun(dir, run, 1);
  const std::string warnings = runProgram(dir, "");
  int flagged = 0;
  for (std::size_t at = warnings.find("beyond the first-order region"); at != std::string::npos;
       at = warnings.find("beyond the first-order region", at + 1)) {
    ++flagged;
  }
  EXPECT_GT(flagged, kPointsPerRun / 2) << warnings;
  EXPECT_NE(warnings.find("solbound: point 1 ("), std::string::npos);
  EXPECT_NE(warnings.find("; its bounds may not hold there\n"), std::string::npos);
  const std::string closing = ", " + std::to_string(flagged) + " warning";
  EXPECT_NE(warnings.find(closing), std::string::npos) << warnings;
  // The rigorous bounds of the same run hold every true value they bound; every point they
  // cannot bound is named.
  const Outcome rigorous = runOutcome(dir, run, "--rigorous-bounds");
  EXPECT_EQ(rigorous.outside, 0);
  int named = 0;
  for (std::size_t at = rigorous.warnings.find("no rigorous bounds"); at != std::string::npos;
       at = rigorous.warnings.find("no rigorous bounds", at + 1)) {
    ++named;
  }
  EXPECT_EQ(named, rigorous.withoutBounds);
  EXPECT_EQ(rigorous.warnings.find("beyond the first-order region"), std::string::npos);
}

}  // namespace
}  // namespace solbound
