// Readings of known complex values, written as Touchstone in every format and frequency unit,
// imported, and read back by the program's own readers of INPUT.TXT and the reading files.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "importer.hpp"
#include "input/deriveResolutionHalfWidths.hpp"
#include "input/readReadingFile.hpp"
#include "input/runInput.hpp"
#include "testSupport.hpp"

namespace solbound::importer {
namespace {

// One reading as linear magnitude and angle. The columns of every format are computed from it, so
// all parameter sets describe the same complex values.
struct KnownPoint {
  double frequencyMhz;
  double magnitude;
  double degrees;
};

// Positive and negative dB (down to an exponent of -6), phases near +-180 and below one degree.
const KnownPoint kKnown[] = {
    {1.5, 0.9, 45.0},   {12.3, 1.2, -30.0},   {100.3, 0.01, 179.9}, {999.9, 0.999999, -179.9},
    {1000.0, 0.5, 0.5}, {2500.5, 0.3, -0.05}, {4000.0, 0.7, 90.0},  {17999.9, 0.05, -120.0},
};

struct Case {
  const char* format;  // RI, MA or DB
  const char* unit;    // Hz, kHz, MHz or GHz
  int decimals;
  bool signedPhase;  // --signed-phase: (-180, 180] instead of [0, 360)
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.format << " " << c.unit << " " << c.decimals << (c.signedPhase ? " signed" : "");
}

// Renders the known table in the format and unit of `c`, with every phase turned by `standardTurn`
// degrees. The sum is not wrapped: 179.9 turned by 21 is written as 200.9, so the importer has to
// bring it into range itself.
std::string touchstone(const Case& c, double standardTurn) {
  // Factor from MHz to the file's unit: 1.5 MHz is written as 1500000 in Hz and as 0.0015 in GHz.
  const double perMhz = std::string(c.unit) == "Hz"    ? 1e6
                        : std::string(c.unit) == "kHz" ? 1e3
                        : std::string(c.unit) == "MHz" ? 1.0
                                                       : 1e-3;
  std::string text = std::string("! known readings\n# ") + c.unit + " S " + c.format + " R 50\n";
  for (const KnownPoint& p : kKnown) {
    const double degrees = p.degrees + standardTurn;
    const std::complex<double> g = std::polar(p.magnitude, degrees * std::numbers::pi / 180.0);
    // Magnitude and angle are the starting values. RI replaces both columns, DB only the first,
    // since its second column is an angle too.
    double first = p.magnitude;
    double second = degrees;
    if (std::string(c.format) == "RI") first = g.real(), second = g.imag();
    if (std::string(c.format) == "DB") first = 20.0 * std::log10(p.magnitude);
    char line[160];
    // 17 significant digits carry a double through text unchanged, so any deviation found later
    // comes from the import and the reading back.
    std::snprintf(line, sizeof line, "%.12f %.17g %.17g\n", p.frequencyMhz * perMhz, first, second);
    text += line;
  }
  return text;
}

/// The phase where the importer places it: [0, 360), or (-180, 180] as given.
double placed(double degrees, bool signedPhase) {
  if (degrees > 180.0) degrees -= 360.0;
  if (!signedPhase && degrees < 0.0) degrees += 360.0;
  return degrees;
}

/// The mantissa decimals the template's factor is half a unit of: every table holds negative
/// phases, which carry three decimals when four are asked for in (-180, 180].
int factorDecimals(const Case& c) {
  return c.decimals == 4 && c.signedPhase ? 3 : c.decimals;
}

/// Checks one reading file against the known values: the resolution half-width that the program
/// derives with the template's factor comes from the value's own decimal exponent, and it bounds
/// the difference between the reading read back and the known complex value.
void checkReadings(const char* fileName, double standardTurn, const Case& c,
                   const ReadingArray& readings, const HalfWidthArray& halfWidths,
                   float PointHalfWidths::*dbMember, float PointHalfWidths::*degMember) {
  const double halfUnit = 0.5 * std::pow(10.0, -factorDecimals(c));
  int i = 0;
  for (const KnownPoint& p : kKnown) {
    ++i;
    SCOPED_TRACE(std::string(fileName) + " point " + std::to_string(i));
    const float dbHalfWidth = halfWidths[i].*dbMember;
    const float degHalfWidth = halfWidths[i].*degMember;
    const double db = 20.0 * std::log10(p.magnitude);
    const double degrees = placed(p.degrees + standardTurn, c.signedPhase);
    const double dbExponent = std::floor(std::log10(std::fabs(db)));
    const double degExponent = std::floor(std::log10(std::fabs(degrees)));
    EXPECT_FLOAT_EQ(dbHalfWidth, static_cast<float>(std::pow(10.0, dbExponent) * halfUnit));
    EXPECT_FLOAT_EQ(degHalfWidth, static_cast<float>(std::pow(10.0, degExponent) * halfUnit));

    const std::complex<double> known =
        std::polar(p.magnitude, (p.degrees + standardTurn) * std::numbers::pi / 180.0);
    const std::complex<double> read(readings[i].re, readings[i].im);
    // The half-widths alone cover the rounding, the negative phases' three decimals included.
    const double bound = p.magnitude * (std::log(10.0) / 20.0 * dbHalfWidth +
                                        std::numbers::pi / 180.0 * degHalfWidth + 1e-6);
    EXPECT_LE(std::abs(read - known), bound);
  }
}

/// A frequency in whole Hz as exact decimal text in MHz ("54950000" -> "54.950000"), built with
/// integer arithmetic only.
std::string exactMhz(long long hz) {
  // The remainder loses its leading zeros as a number, so it is padded back to six digits: 50000
  // Hz gives "050000" and thus "0.050000". Without the padding it would read as 0.5 MHz.
  std::string fraction = std::to_string(hz % 1000000);
  fraction.insert(0, 6 - fraction.size(), '0');
  return std::to_string(hz / 1000000) + "." + fraction;
}

TEST(ImportFrequencies, GivesEveryGridFrequencyBackExactlyThroughTheProgramsReading) {
  struct Grid {
    const char* what;
    std::vector<long long> hz;
    const char* firstField;  // columns 1-8 of ME.ME's first value line
  };
  std::vector<long long> steps4495;  // 201 points from 10 MHz in steps of 44.95 MHz
  for (long long k = 0; k < 201; ++k) steps4495.push_back(10000000 + k * 44950000);
  std::vector<long long> tenths, subMhz;
  for (long long k = 0; k < 50; ++k) tenths.push_back(100300000 + k * 100000);
  for (long long k = 0; k < 40; ++k) subMhz.push_back(50000 + k * 50000);
  const Grid grids[] = {
      {"one decimal", tenths, "   100.3"},
      {"two decimals", steps4495, "   10.00"},
      {"three decimals, sub-MHz start", {50000, 54950000, 1234567000, 1300000000}, "   0.050"},
      {"sub-MHz grid", subMhz, "    0.05"},
  };
  for (const Grid& grid : grids) {
    SCOPED_TRACE(grid.what);
    test::ScopedRunDir dir;
    std::string text = "# Hz S DB R 50\n";
    for (long long hz : grid.hz) text += std::to_string(hz) + " -3 45\n";
    for (const char* name : {"s.s1p", "o.s1p", "l.s1p", "d.s1p"}) test::writeFile(dir / name, text);
    const auto in = [&dir](const char* name) { return (dir / name).string(); };
    std::ostringstream out, err;
    ASSERT_EQ(runImport({{"--short", in("s.s1p"), "--open", in("o.s1p"), "--load", in("l.s1p"),
                          "--device", in("d.s1p"), "--dir", dir.path().string()}},
                        out, err),
              0)
        << err.str();
    const std::string device = test::readFile(dir / "ME.ME");
    EXPECT_EQ(device.substr(0, 8), grid.firstField);
    const int n = static_cast<int>(grid.hz.size());
    const PointArray frequencies =
        readReadingFile("ME.ME", device, n, FrequencyUse::kNamesFiles).frequencies;
    for (int i = 1; i <= n; ++i) {
      const std::string expected = exactMhz(grid.hz[static_cast<std::size_t>(i - 1)]);
      ASSERT_EQ(frequencies[i], std::strtof(expected.c_str(), nullptr)) << expected;
    }
  }
}

// Holds no state; it only ties the test to its parameter type. The working directory is created in
// the test body.
class ImportRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(ImportRoundTrip, GivesTheKnownReadingsWithinTheMantissaAndTheirOwnExponents) {
  const Case& c = GetParam();
  test::ScopedRunDir dir;
  // Each standard is the device's table turned by its own angle, so a mix-up of files shows.
  const double turns[] = {0.0, 7.0, 13.0, 21.0};  // device, short, open, load
  const char* sources[] = {"dut.s1p", "short.s1p", "open.s1p", "load.s1p"};
  for (int k = 0; k < 4; ++k) test::writeFile(dir / sources[k], touchstone(c, turns[k]));

  const auto in = [&dir](const char* name) { return (dir / name).string(); };
  std::vector<std::string> args = {"--device",         in("dut.s1p"),
                                   "--short",          in("short.s1p"),
                                   "--open",           in("open.s1p"),
                                   "--load",           in("load.s1p"),
                                   "--digits",         std::to_string(c.decimals),
                                   "--template",       "--dir",
                                   dir.path().string()};
  if (c.signedPhase) args.push_back("--signed-phase");
  std::ostringstream out, err;
  ASSERT_EQ(runImport(args, out, err), 0) << err.str();

  // Read back as a run reads its folder.
  const RunInput input = readRunInput(dir.folder());
  const RunSettings& settings = input.settings;
  const int n = static_cast<int>(std::size(kKnown));
  ASSERT_EQ(settings.pointCount, n);
  const std::string factor =
      "0." + std::string(static_cast<std::size_t>(factorDecimals(c)), '0') + "5";
  EXPECT_EQ(settings.resolutionFactor, std::strtof(factor.c_str(), nullptr));

  const PointArray& frequencies = input.frequencies;
  const HalfWidthArray& halfWidths = input.halfWidths;
  ReadingArray device, shortReadings, openReadings, loadReadings;
  for (int i = 1; i <= n; ++i) {
    device[i] = input.readings[i].deviceReading;
    shortReadings[i] = input.readings[i].shortReading;
    openReadings[i] = input.readings[i].openReading;
    loadReadings[i] = input.readings[i].loadReading;
  }

  for (int i = 1; i <= n; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", kKnown[i - 1].frequencyMhz);
    EXPECT_EQ(frequencies[i], std::strtof(text, nullptr)) << text;
  }
  using H = PointHalfWidths;
  checkReadings("ME.ME", turns[0], c, device, halfWidths, &H::deviceDb, &H::deviceDeg);
  checkReadings("SH.SC", turns[1], c, shortReadings, halfWidths, &H::shortDb, &H::shortDeg);
  checkReadings("OP.OC", turns[2], c, openReadings, halfWidths, &H::openDb, &H::openDeg);
  checkReadings("LD.LD", turns[3], c, loadReadings, halfWidths, &H::loadDb, &H::loadDeg);
}

INSTANTIATE_TEST_SUITE_P(FormatsUnitsAndDecimals, ImportRoundTrip,
                         ::testing::Values(Case{"RI", "Hz", 4, false}, Case{"RI", "kHz", 4, false},
                                           Case{"RI", "MHz", 4, false}, Case{"RI", "GHz", 4, false},
                                           Case{"MA", "Hz", 4, false}, Case{"MA", "kHz", 4, false},
                                           Case{"MA", "MHz", 4, false}, Case{"MA", "GHz", 4, false},
                                           Case{"DB", "Hz", 4, false}, Case{"DB", "kHz", 4, false},
                                           Case{"DB", "MHz", 4, false}, Case{"DB", "GHz", 4, false},
                                           Case{"RI", "Hz", 4, true}, Case{"MA", "GHz", 3, true},
                                           Case{"DB", "MHz", 2, false}, Case{"RI", "kHz", 1, true}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.format) + param.param.unit +
                                  std::to_string(param.param.decimals) +
                                  (param.param.signedPhase ? "Signed" : "");
                         });

}  // namespace
}  // namespace solbound::importer
