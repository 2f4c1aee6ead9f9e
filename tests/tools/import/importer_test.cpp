// The importer's own rules: the common frequency grid, thinning, the readings, an existing
// INPUT.TXT.

#include "importer.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace solbound::importer {
namespace {

TEST(SameGridFrequency, AllowsOnePpmOrOneHzBelowOneMhz) {
  struct Case {
    double a, b;
    bool same;
  };
  // 0.5 against 0.5000009 MHz differs by 0.9 Hz, more than 1 ppm (0.5 Hz) but within the floor. At
  // 0 MHz a purely relative tolerance would allow no deviation at all.
  const Case cases[] = {
      {1000.0, 1000.0009, true},                           // 1 ppm of 1 GHz is 1 kHz
      {1000.0, 1000.0011, false}, {0.5, 0.5000009, true},  // 1 Hz floor below 1 MHz
      {0.5, 0.5000011, false},    {0.0, 0.0000009, true},
      {4000.0, 3999.9961, true},  // the larger one sets the tolerance
      {4000.0, 3999.9959, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sameGridFrequency(c.a, c.b), c.same) << c.a << " " << c.b;
    EXPECT_EQ(sameGridFrequency(c.b, c.a), c.same) << c.b << " " << c.a;
  }
}

// Builds a data set with the given frequencies. The two value columns are constant, as the grid
// check is tested on frequencies and counts only.
NamedData grid(const char* name, std::vector<double> mhz) {
  NamedData data{name, {}};
  for (double f : mhz) data.data.points.push_back({f, 1.0, 0.0});
  return data;
}

TEST(CheckSameGrid, NamesTheFirstMismatch) {
  const NamedData device = grid("dut.s1p", {10.0, 20.0, 30.0});
  EXPECT_NO_THROW(checkSameGrid(device, grid("short.s1p", {10.0, 20.00001, 30.0})));
  try {
    // Points 2 and 3 are both off, so the message also shows that the check stops at the first
    // mismatch and counts points from 1.
    checkSameGrid(device, grid("load.s1p", {10.0, 20.1, 30.1}));
    ADD_FAILURE();
  } catch (const ImportError& error) {
    EXPECT_STREQ(error.what(),
                 "point 2: load.s1p has 20.100000 MHz, dut.s1p has 20.000000 MHz; the four files "
                 "must share one frequency grid (within 1 ppm)");
  }
  try {
    // The two points present agree with the device's, which leaves the count as the only possible
    // complaint.
    checkSameGrid(device, grid("open.s1p", {10.0, 20.0}));
    ADD_FAILURE();
  } catch (const ImportError& error) {
    EXPECT_STREQ(error.what(),
                 "open.s1p has 2 points, dut.s1p has 3; the four files must share one frequency "
                 "grid");
  }
}

TEST(Thinning, KeepsEveryKthPointFromTheFirstLeavingAtMostTheLimit) {
  struct Case {
    std::size_t count, step, kept;
  };
  // The step is the count divided by the limit, rounded up: 4400 / 500 = 8.8 gives 9, and every
  // ninth point from the first leaves 489. At 501 points a step of 1 would already exceed the
  // limit by one.
  const Case cases[] = {{500, 1, 500},  {501, 2, 251},  {1000, 2, 500},
                        {1001, 3, 334}, {4400, 9, 489}, {1, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(thinningStep(c.count, 500), c.step) << c.count;
    std::vector<TouchstonePoint> points(c.count);
    for (std::size_t i = 0; i < c.count; ++i) points[i].frequencyMhz = static_cast<double>(i);
    const std::vector<TouchstonePoint> kept = keepEvery(points, c.step);
    // Must stop the test on failure, since `front` and `back` are undefined on an empty vector.
    ASSERT_EQ(kept.size(), c.kept) << c.count;
    EXPECT_EQ(kept.front().frequencyMhz, 0.0);
    EXPECT_EQ(kept.back().frequencyMhz, static_cast<double>((c.kept - 1) * c.step));
  }
}

TEST(ToReadingLine, GivesDbAndDegreesInThePhaseRange) {
  using enum DataFormat;
  using enum PhaseRange;
  // `first` and `second` are the raw columns, whose meaning depends on `format`: real and
  // imaginary part, magnitude and angle, or dB and angle.
  struct Case {
    DataFormat format;
    PhaseRange range;
    double first, second;
    double db, degrees;
  };
  // The symmetric range leaves both -180 and 180 as they come, while 725 needs two turns to reach
  // 5. In the positive range 360 becomes 0, so the upper end is excluded.
  const Case cases[] = {
      {kRealImaginary, kSymmetric, 0.0, 0.1, -20.0, 90.0},
      {kRealImaginary, kSymmetric, -1.0, 0.0, 0.0, 180.0},
      {kRealImaginary, kSymmetric, -1.0, -0.0, 0.0, -180.0},  // the zero's sign is kept
      {kRealImaginary, kPositive, 0.0, -10.0, 20.0, 270.0},
      {kMagnitudeAngle, kSymmetric, 0.1, -180.0, -20.0, -180.0},
      {kMagnitudeAngle, kSymmetric, 1.0, 190.0, 0.0, -170.0},
      {kMagnitudeAngle, kSymmetric, 1.0, -190.0, 0.0, 170.0},
      {kMagnitudeAngle, kSymmetric, 1.0, 725.0, 0.0, 5.0},
      {kDbAngle, kSymmetric, -3.5, 12.25, -3.5, 12.25},
      {kDbAngle, kPositive, -3.5, -30.0, -3.5, 330.0},
      {kDbAngle, kPositive, -3.5, 360.0, -3.5, 0.0},
  };
  for (const Case& c : cases) {
    const ReadingLine line = toReadingLine({123.4, c.first, c.second}, c.format, c.range);
    EXPECT_EQ(line.frequencyMhz, 123.4);
    EXPECT_NEAR(line.db, c.db, 1e-12) << c.first << " " << c.second;
    EXPECT_EQ(line.degrees, c.degrees) << c.first << " " << c.second;
    // Comparing with `EXPECT_EQ` takes -0.0 for 0.0, so only the sign bit shows that 360 degrees
    // ends as a positive zero.
    EXPECT_EQ(std::signbit(line.degrees), std::signbit(c.degrees)) << c.first << " " << c.second;
  }
}

TEST(ToReadingLine, RefusesANegativeMagnitudeNamingTheFrequency) {
  try {
    toReadingLine({123.4, -0.5, 10.0}, DataFormat::kMagnitudeAngle, PhaseRange::kSymmetric);
    ADD_FAILURE();
  } catch (const ImportError& error) {
    EXPECT_STREQ(error.what(), "at 123.4 MHz the magnitude -0.5 is negative");
  }
  // A magnitude of 0 gives -inf dB, which the writer refuses with the frequency.
  EXPECT_EQ(toReadingLine({1.0, 0.0, 0.0}, DataFormat::kRealImaginary, PhaseRange::kSymmetric).db,
            -INFINITY);
}

// `scanSettings` finds the values and where the count stands; `withPointCount` then puts the new
// count in that place and leaves the rest of the text, line ends included, as it was.
TEST(ScanSettings, FindsModeAndCountAsTheProgramReadsThemAndReplacesOnlyTheCount) {
  struct Case {
    const char* text;
    long long mode, count;
    int line;
    const char* updated;  // with 42 points
  };
  const Case cases[] = {
      {"0\r\n300\r\n0.01 0.02 0.01 1 1\r\n5E-05\r\n", 0, 300, 2,
       "0\r\n42\r\n0.01 0.02 0.01 1 1\r\n5E-05\r\n"},
      // blank lines are passed over; the rest of a line after its first value is skipped
      {"\n  +1 7 8\n\n\t-5,9\n", 1, -5, 4, "\n  +1 7 8\n\n\t42,9\n"},
      {"1\n0", 1, 0, 2, "1\n42"},
  };
  for (const Case& c : cases) {
    const ExistingSettings settings = scanSettings(c.text);
    EXPECT_EQ(settings.resultMode, c.mode) << c.text;
    EXPECT_EQ(settings.pointCount, c.count) << c.text;
    EXPECT_EQ(settings.pointCountLine, c.line) << c.text;
    EXPECT_EQ(withPointCount(c.text, settings, 42), c.updated);
  }
  // A comma ends a value, as in "-5,9", but letters directly after the digits make it invalid. The
  // second text fails already at the mode.
  EXPECT_THROW(scanSettings("0\n12abc\n"), ImportError);
  EXPECT_THROW(scanSettings("x\n3\n"), ImportError);
}

}  // namespace
}  // namespace solbound::importer
