// The whole input of a run: each reading and each half-width lands in its own place of its own
// point, and settings the run cannot honour (a result mode other than 0 and 1, more points than
// the storage, a negative load reflection radius) stop it before the reading files.

#include "input/runInput.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/runFailure.hpp"
#include "input/readingToComplex.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

void writeSettings(const test::ScopedRunDir& dir, int mode, int points) {
  test::writeFile(dir / "INPUT.TXT", std::to_string(mode) + "\n" + std::to_string(points) +
                                         "\n0.01 0.02 0.01 1 1\n0.5\n");
}

constexpr const char* kFiles[] = {"SH.SC", "OP.OC", "LD.LD", "ME.ME"};

/// The dB field (characters 10-19) and the degree field (21-29) of point p (1, 2) of file f
/// (0..3): values and resolution exponents of their own for every file and point, so that a
/// reading or a half-width put in the wrong place shows.
struct Fields {
  std::string db, deg;
  int dbExponent, degExponent;
};
Fields fieldsOf(int f, int p) {
  const int digit = 2 * f + p;
  Fields x{"", "", -(f + p), f - p + 1};
  const auto power = [](int e) {
    std::string text(1, e < 0 ? '-' : '+');
    text += std::to_string(std::abs(e));
    return text;
  };
  x.deg = std::to_string(digit);
  x.deg += ".0000E";
  x.db = x.deg;
  x.db.insert(0, 1, '-');
  x.db += power(x.dbExponent);
  x.deg += power(x.degExponent);
  return x;
}

void writeReadingFiles(const test::ScopedRunDir& dir) {
  for (int f = 0; f < 4; ++f) {
    std::string text;
    for (int p = 1; p <= 2; ++p) {
      const Fields x = fieldsOf(f, p);
      text += p == 1 ? "  1000.0 " : "  2000.0 ";
      text += x.db;
      text += ' ';
      text += x.deg;
      text += "\r\n\r\n";
    }
    test::writeFile(dir / kFiles[f], text);
  }
}

TEST(RunInput, ReadingsAndHalfWidthsInTheirPlaces) {
  test::ScopedRunDir dir;
  writeSettings(dir, 1, 2);
  writeReadingFiles(dir);
  const RunInput input = readRunInput(dir.folder());
  EXPECT_EQ(input.settings.resultMode, 1);
  EXPECT_EQ(input.settings.pointCount, 2);
  EXPECT_EQ(input.frequencies[1], 1000.0F);
  EXPECT_EQ(input.frequencies[2], 2000.0F);
  for (int p = 1; p <= 2; ++p) {
    SCOPED_TRACE("point " + std::to_string(p));
    const auto reading = [&](int f) {
      const Fields x = fieldsOf(f, p);
      return readingToComplex(std::strtof(x.db.c_str(), nullptr),
                              std::strtof(x.deg.c_str(), nullptr));
    };
    const PointReadings& r = input.readings[p];
    EXPECT_EQ(r.shortReading, reading(0));
    EXPECT_EQ(r.openReading, reading(1));
    EXPECT_EQ(r.loadReading, reading(2));
    EXPECT_EQ(r.deviceReading, reading(3));

    const auto halfWidth = [](int e) { return rnd(std::pow(10.0, e) * 0.5F); };
    const PointHalfWidths& h = input.halfWidths[p];
    EXPECT_EQ(h.shortDb, halfWidth(fieldsOf(0, p).dbExponent));
    EXPECT_EQ(h.shortDeg, halfWidth(fieldsOf(0, p).degExponent));
    EXPECT_EQ(h.openDb, halfWidth(fieldsOf(1, p).dbExponent));
    EXPECT_EQ(h.openDeg, halfWidth(fieldsOf(1, p).degExponent));
    EXPECT_EQ(h.loadDb, halfWidth(fieldsOf(2, p).dbExponent));
    EXPECT_EQ(h.loadDeg, halfWidth(fieldsOf(2, p).degExponent));
    EXPECT_EQ(h.deviceDb, halfWidth(fieldsOf(3, p).dbExponent));
    EXPECT_EQ(h.deviceDeg, halfWidth(fieldsOf(3, p).degExponent));
  }
}

// Settings the run cannot honour are refused before any reading file is opened (none exists).
TEST(RunInput, UnusableSettingsAreRefusedBeforeTheReadingFiles) {
  struct Case {
    const char* settings;
    const char* message;
  };
  const Case cases[] = {
      {"2\n2\n0.01 0.02 0.01 1 1\n0.5\n",
       "INPUT.TXT: result mode 2 is neither 0 (reflection coefficient) nor 1 (impedance)"},
      {"-1\n2\n0.01 0.02 0.01 1 1\n0.5\n",
       "INPUT.TXT: result mode -1 is neither 0 (reflection coefficient) nor 1 (impedance)"},
      {"0\n501\n0.01 0.02 0.01 1 1\n0.5\n",
       "INPUT.TXT: expected at most 500 frequency points, found 501"},
      {"1\n2\n0.01 -1E-9 0.01 1 1\n0.5\n",
       "INPUT.TXT: the load reflection radius -1e-09 is negative; a disc cannot shrink the region"},
  };
  for (const Case& c : cases) {
    test::ScopedRunDir dir;
    test::writeFile(dir / "INPUT.TXT", c.settings);
    try {
      (void)readRunInput(dir.folder());
      ADD_FAILURE() << "no failure: " << c.settings;
    } catch (const InputFailure& failure) {
      EXPECT_STREQ(failure.what(), c.message);
    }
  }
}

// The other bounds may be negative (the run warns), and so may a radius of -0: no disc.
TEST(RunInput, ANegativeZeroRadiusAndOtherNegativeBoundsAreRead) {
  test::ScopedRunDir dir;
  test::writeFile(dir / "INPUT.TXT", "0\n2\n-0.01 -0 -0.01 -1 -1\n0.5\n");
  writeReadingFiles(dir);
  EXPECT_EQ(readRunInput(dir.folder()).settings.loadReflectionRadius, 0.0F);
}

}  // namespace
}  // namespace solbound
