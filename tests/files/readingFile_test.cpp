/*
 * Pins, character by character, the text written to a reading file and to INPUT.TXT. A point given
 * as frequency in MHz, dB and degrees becomes one line of 29 characters, and a whole file joins
 * such lines with frequency decimals that depend on the full set of points. The settings text is
 * built from five bounds with a default flag apiece, then scanned back and given a new point
 * count. Input the columns cannot hold has to throw LayoutError, whose complete message is
 * compared.
 */
#include "files/readingFile.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace solbound::readingfiles {
namespace {

struct LineCase {
  ReadingLine point;
  int decimals;
  const char* expected;
};

// The frequency fills columns 1-8, the dB value 10-19 and the degrees 21-29. The degree field is
// one character narrower, so at 4 decimals a minus sign costs it a digit: -123.456 becomes
// -1.235E+2, while 123.45 keeps 1.2345E+2.
TEST(FormatValueLine, PutsEachExponentInItsColumns) {
  const LineCase cases[] = {
      {{1000.0, -12.345, 123.45}, 4, "  1000.0 -1.2345E+1 1.2345E+2"},
      {{1000.0, -1.2345e-2, 5.6789e-1}, 4, "  1000.0 -1.2345E-2 5.6789E-1"},
      // positive dB keeps a blank in column 10; a negative phase has room for 3 decimals only
      {{50.0, 1.23456e-3, -123.456}, 4, "    50.0  1.2346E-3 -1.235E+2"},
      // the rounding carry moves into the exponent
      {{3.04, -9.99996, 99.99996}, 4, "     3.0 -1.0000E+1 1.0000E+2"},
      {{3.05, -9.9996, -99.9996}, 4, "     3.0 -9.9996E+0 -1.000E+2"},
      // zeros, negative zero included
      {{0.0, 0.0, -0.0}, 4, "     0.0  0.0000E+0 -0.000E+0"},
      {{999999.9, -0.0, 0.0}, 4, "999999.9 -0.0000E+0 0.0000E+0"},
      // fewer decimals: every value keeps all of them, exponents stay in columns 18-19, 28-29
      {{123.45, -12.345, -123.45}, 3, "   123.5  -1.235E+1 -1.235E+2"},
      {{7.0, -3.0e-9, 9.0e9}, 1, "     7.0    -3.0E-9    9.0E+9"},
  };
  for (const LineCase& c : cases) {
    const std::string line = formatValueLine(c.point, c.decimals);
    EXPECT_EQ(line, c.expected) << c.point.db << " " << c.point.degrees;
    // The length is asserted, not just expected, because the two index checks below would read
    // past the end of a shorter line. Index 16 is column 17, which puts the exponent's sign and
    // digit in columns 18-19.
    ASSERT_EQ(line.size(), 29U);
    EXPECT_EQ(line[16], 'E');
    EXPECT_EQ(line[26], 'E');
  }
}

// Rounding comes before the width check: 999999.96 rounds to 1000000.0, nine characters for a
// field of eight, and is refused with the same text as 1000000.0 itself.
TEST(FormatValueLine, RefusesWhatTheColumnsCannotHoldNamingTheFrequency) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Refusal {
    ReadingLine point;
    const char* message;
  };
  const Refusal cases[] = {
      {{1000.0, -inf, 10.0},
       "at 1000.0 MHz the dB value is -inf (a reflection magnitude of 0); it cannot be written "
       "in the reading-file layout"},
      {{12.5, std::nan(""), 10.0},
       "at 12.5 MHz the dB value is nan; it cannot be written in the "
       "reading-file layout"},
      {{1000.0, -1.0, 1.0e10},
       "at 1000.0 MHz the degree value 1.000000E+10 needs a two-digit exponent; the reading-file "
       "layout holds one digit"},
      {{2.0, -8.7e-11, 0.0},
       "at 2.0 MHz the dB value -8.700000E-11 needs a two-digit exponent; the reading-file layout "
       "holds one digit"},
      {{1000000.0, -1.0, 1.0},
       "the frequency 1000000.0 MHz does not fit in the 8 characters of the reading-file layout"},
      {{999999.96, -1.0, 1.0},
       "the frequency 1000000.0 MHz does not fit in the 8 characters of the reading-file layout"},
  };
  for (const Refusal& c : cases) {
    try {
      formatValueLine(c.point, 4);
      // Reached when nothing was thrown. An exception of another type is not caught here and fails
      // the test through GoogleTest.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const LayoutError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // -9.99999e-10 needs exponent -10, but its rounding carry brings it to -1.0000E-9
  EXPECT_EQ(formatValueLine({2.0, -9.99999e-10, 0.0}, 4), "     2.0 -1.0000E-9 0.0000E+0");
  // Five decimals would make even a positive degree value ten characters long (1.00000E+0), one
  // more than columns 21-29 offer. Zero decimals are refused as well.
  EXPECT_THROW(formatValueLine({2.0, -1.0, 1.0}, 5), LayoutError);
  EXPECT_THROW(formatValueLine({2.0, -1.0, 1.0}, 0), LayoutError);
}

// The empty line belongs to the point before it, so the last point has one too and the text ends
// in two CR LF pairs.
TEST(FormatReadingFile, FollowsEachValueLineWithAnEmptyLineAndEndsLinesWithCrLf) {
  const ReadingLine points[] = {{50.0, -1.0, 10.0}, {60.0, -2.0, -20.0}};
  EXPECT_EQ(formatReadingFile(points, 4),
            "    50.0 -1.0000E+0 1.0000E+1\r\n\r\n    60.0 -2.0000E+0 -2.000E+1\r\n\r\n");
}

// The tolerance is relative, so small frequencies need more decimals: 54.95 with one decimal is
// off by 0.05, about 900 ppm, and raises its whole file to two. A frequency of 0 is exact with one
// decimal, which leaves 0.001 to decide the last case.
TEST(FrequencyDecimals, TakesTheFewestThatGiveEveryFrequencyBackWithin1Ppm) {
  struct Case {
    std::vector<double> frequencies;
    int decimals;
  };
  const Case cases[] = {
      {{50.0, 4000.0}, 1},     {{10.0, 54.95, 99.9}, 2},  // one point sets the whole file
      {{0.05, 1000.0}, 2},                                // 0.1 would be 100 % off
      {{1234.567, 2000.0}, 3},                            // 1234.57 is 2.4 ppm off
      {{5000.0001, 7.5}, 1},                              // 5000.0 is 0.02 ppm off
      {{12345.675, 0.005}, 3},  // 12345.68 is as many as that field holds: 0.4 ppm
      {{0.0, 0.001}, 3},
  };
  for (const Case& c : cases) {
    std::vector<ReadingLine> lines;
    for (double f : c.frequencies) lines.push_back({f, -1.0, 1.0});
    EXPECT_EQ(frequencyDecimals(lines), c.decimals) << c.frequencies[0];
  }
  // The offending point stands second here and third in the next array, which shows that messages
  // count points from 1. With three decimals 0.0125 turns into 0.013, 4 percent off.
  const ReadingLine tooFine[] = {{1.0, -1.0, 1.0}, {0.0125, -1.0, 1.0}};
  const ReadingLine tooLarge[] = {{1.0, -1.0, 1.0}, {2.0, -1.0, 1.0}, {1.0e6, -1.0, 1.0}};
  struct Refusal {
    std::span<const ReadingLine> lines;
    const char* message;
  };
  const Refusal refusals[] = {
      {tooFine,
       "point 2: the frequency 0.012500 MHz cannot be written within 1 ppm in the 8 characters "
       "of the reading-file layout (the nearest it holds is 0.013 MHz)"},
      {tooLarge,
       "point 3: the frequency 1000000.0 MHz does not fit in the 8 characters of the "
       "reading-file layout"},
  };
  for (const Refusal& r : refusals) {
    try {
      frequencyDecimals(r.lines);
      ADD_FAILURE() << "accepted: " << r.message;
    } catch (const LayoutError& error) {
      EXPECT_STREQ(error.what(), r.message);
    }
  }
}

// 1234.567 asks for three decimals, so 0.05 is padded to 0.050. At three decimals 12345.675 would
// take nine characters, so that line alone drops to two.
TEST(FormatReadingFile, WritesTheFrequenciesWithTheDecimalsTheFileNeeds) {
  const ReadingLine points[] = {
      {0.05, -1.0, 10.0}, {12345.675, -2.0, 20.0}, {1234.567, -3.0, 30.0}};
  EXPECT_EQ(formatReadingFile(points, 4),
            "   0.050 -1.0000E+0 1.0000E+1\r\n\r\n"
            "12345.67 -2.0000E+0 2.0000E+1\r\n\r\n"
            "1234.567 -3.0000E+0 3.0000E+1\r\n\r\n");
}

TEST(FormatSettingsFile, NamesTheBoundsLeftAtTheirDefaults) {
  StandardBounds bounds;
  const std::string allDefaults = formatSettingsFile(0, 40, bounds, 4);
  EXPECT_EQ(allDefaults,
            "0\r\n40\r\n0.01 0.02 0.01 1.0 1.0  (defaults: short deviation, load radius, open "
            "deviation, short phase, open phase)\r\n0.00005\r\n");
  // Text and flag are separate: the value is written as given, and the flag alone decides whether
  // the bound is named among the defaults. Index 1 is the load radius, index 4 the open phase.
  bounds.values[1] = std::string("0.05");
  bounds.isDefault[1] = false;
  bounds.values[4] = std::string(1, '2');
  bounds.isDefault[4] = false;
  EXPECT_EQ(formatSettingsFile(1, 7, bounds, 2),
            "1\r\n7\r\n0.01 0.05 0.01 1.0 2  (defaults: short deviation, open deviation, short "
            "phase)\r\n0.005\r\n");
  // With no default left the whole parenthesis disappears, not just its names.
  bounds.isDefault.fill(false);
  EXPECT_EQ(formatSettingsFile(0, 1, bounds, 4), "0\r\n1\r\n0.01 0.05 0.01 1.0 2\r\n0.00005\r\n");
}

// INPUT.TXT written and read back: the mode and point count where the program reads them, and a
// new count in place of the old with every other byte kept.
TEST(SettingsFile, ModeAndPointCountReadBackFromTheWrittenFile) {
  const std::string written = formatSettingsFile(1, 489, StandardBounds{}, 3);
  const ExistingSettings scanned = scanSettingsFile(written);
  EXPECT_EQ(scanned.resultMode, 1);
  EXPECT_EQ(scanned.pointCount, 489);
  EXPECT_EQ(scanned.pointCountLine, 2);
  const std::string updated = withPointCount(written, scanned, 50);
  EXPECT_EQ(scanSettingsFile(updated).pointCount, 50);
  // Searching from index 4 skips the line end after the mode (indices 1 and 2) and finds the one
  // after the count, at 6 for 489 and at 5 for 50. From there on both texts must be equal.
  EXPECT_EQ(updated.substr(updated.find("\r\n", 4)), written.substr(written.find("\r\n", 4)));
  // Blank lines and values after the one a read needs, as the free-format reading takes them.
  EXPECT_EQ(scanSettingsFile("\n  0, 9\n\n\t7 extra\n").pointCount, 7);
  // The text ends after the mode, so there is no point count to read.
  EXPECT_THROW(scanSettingsFile("0\n"), LayoutError);
}

}  // namespace
}  // namespace solbound::readingfiles
