// Reading files: the conversion of a reading to a complex value, and the display-resolution
// half-widths taken from the fixed columns through the scratch file.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/runFailure.hpp"
#include "input/deriveResolutionHalfWidths.hpp"
#include "input/readReadingFile.hpp"
#include "input/readingToComplex.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

using test::bitsOf;

// The magnitude is 10^(dB/20), so 20 dB gives 10 and -20 dB gives 0.1. Comparing bits makes the
// last digit count, and the sign of a zero as well.
TEST(ReadingToComplex, TableOfReadings) {
  struct Case {
    float db, deg;
    float re, im;
  };
  const Case cases[] = {
      {0.0F, 0.0F, 1.0F, 0.0F},
      {0.0F, 180.0F, -1.0F, -8.742278e-8F},  // single-precision pi is slightly above pi
      {0.0F, 90.0F, -4.371139e-8F, 1.0F},
      {20.0F, 0.0F, 10.0F, 0.0F},
      {-20.0F, 0.0F, 0.1F, 0.0F},
  };
  for (const Case& c : cases) {
    const Complex z = readingToComplex(c.db, c.deg);
    EXPECT_EQ(bitsOf(z.re), bitsOf(c.re)) << c.db << " dB " << c.deg << " deg";
    EXPECT_EQ(bitsOf(z.im), bitsOf(c.im)) << c.db << " dB " << c.deg << " deg";
  }
}

/// The four reading files, each holding the same text.
ReadingTexts sameText(std::string_view text) {
  return {text, text, text, text};
}

// Keeps what one derivation yields. The widths are indexed by point from 1, and the scratch line
// is copied into a string because the result it views is local to derive.
struct HalfWidths {
  HalfWidthArray widths;
  std::string scratchLine;  // what the run writes to TEMP.TXT
  void derive(const ReadingTexts& texts, int count, float factor) {
    const ResolutionHalfWidths derived = deriveResolutionHalfWidths(texts, count, factor);
    widths = derived.halfWidths;
    scratchLine = std::string(derived.scratchLine.view());
  }
  /// Half-width k (dB of short, open, load, device, then their degrees) of point i.
  float at(int k, int i) { return *widths[i].members()[static_cast<std::size_t>(k)]; }
};

// A half-width is the factor times ten to the power held in columns 18-19 (dB) or 28-29 (degrees);
// the digits before the E play no part. Example: E-3 with factor 0.5 gives 0.5 * 0.001 = 0.0005.
// In the row with E-02 the minus sign falls in column 17, so columns 18-19 read 02 and the result
// is 100.
TEST(ResolutionHalfWidths, FieldsInTheirColumns) {
  struct Case {
    const char* valueLine;
    float factor;
    float db, deg;
  };
  const Case cases[] = {
      {"  1000.0 -1.2345E-2 5.6789E-1", 1.0F, rnd(std::pow(10.0, -2.0)), rnd(std::pow(10.0, -1.0))},
      {"  1000.0 -1.2345E-2 5.6789E-1 and much more text after column 29 ...", 1.0F,
       rnd(std::pow(10.0, -2.0)), rnd(std::pow(10.0, -1.0))},
      {"  1000.0 -1.2345E-3 5.6789E-1", 0.5F, 0.0005F, 0.05F},
      {"  1000.0 -1.2345E03 5.6789E+2", 1.0F, 1000.0F, 100.0F},
      {"  1000.0 -1.2345E-0 5.6789E+0", 0.25F, 0.25F, 0.25F},
      {"  1000.0  -1.23E-02  5.67E-01", 1.0F, 100.0F, 10.0F},  // only the two characters count
      {"  1000.0 -1.2345E-2 5.6789E-1", 0.0F, 0.0F, 0.0F},
  };
  for (const Case& c : cases) {
    // A point takes two lines, the value line and the one after it.
    const std::string text = std::string(c.valueLine) + "\r\n\r\n";
    HalfWidths h;
    h.derive(sameText(text), 1, c.factor);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(h.at(k, 1), c.db) << c.valueLine;
      EXPECT_EQ(h.at(k + 4, 1), c.deg) << c.valueLine;
    }
    // Offset 17 is column 18: the scratch line starts with the two dB exponent characters just as
    // they stand in the file.
    EXPECT_EQ(h.scratchLine.substr(0, 2), std::string(c.valueLine + 17, 2));
  }
}

// The scratch line is left with the exponents of the device's second point, +1 and +2. The
// standards and the first point all have -2 and -1, so any other final write would show.
TEST(ResolutionHalfWidths, ScratchLineHoldsTheLastFieldsOfTheDevice) {
  const char* standard = "  1000.0 -1.2345E-2 5.6789E-1\n\n  2000.0 -1.2345E-2 5.6789E-1\n\n";
  const char* device = "  1000.0 -1.2345E-2 5.6789E-1\n\n  2000.0 -1.2345E+1 -5.678E+2\n\n";
  HalfWidths h;
  h.derive({standard, standard, standard, device}, 2, 1.0F);
  EXPECT_EQ(h.scratchLine, "+1 +2\r\n");
  EXPECT_EQ(h.widths[2].deviceDb, 10.0F);
}

// With a count of 0 the empty texts must not be taken for files that end too early.
TEST(ResolutionHalfWidths, NoPointsReadNothing) {
  HalfWidths h;
  EXPECT_NO_THROW(h.derive(sameText(""), 0, 1.0F));
}

// All four texts share the same fault, so the name SH.SC also shows that the short's file is
// examined first. In the first case the line stops at column 19, and the missing degree exponent
// is reported as two blanks. In the third, the final line end does not count as a further empty
// line.
TEST(ResolutionHalfWidths, FailuresNameFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"  1000.0 -1.2345E-2\n\n",
       "SH.SC line 1: expected decimal exponents in characters 18-19 and 28-29, found \"-2\" and "
       "\"  \""},
      {"  1000.0 -1.2345Ex2 5.6789E-1\n\n",
       "SH.SC line 1: expected decimal exponents in characters 18-19 and 28-29, found \"x2\" and "
       "\"-1\""},
      {"  1000.0 -1.2345E-2 5.6789E-1\n",
       "SH.SC line 2: expected the line after the value line of point 1, found the end of the "
       "file"},
  };
  for (const Case& c : cases) {
    HalfWidths h;
    try {
      h.derive(sameText(c.text), 1, 1.0F);
      ADD_FAILURE() << c.text;
    } catch (const InputFailure& failure) {
      EXPECT_STREQ(failure.what(), c.message);
    }
  }
}

// Two points are asked for, so the third value line is left alone, as is text after the three
// numbers of a line.
TEST(ReadReadingFile, ReadsPointsAndRefusesUnusableFrequencies) {
  const ReadingFile file =
      readReadingFile("ME.ME", "  500.00 0 0 ignored\r\n\r\n 2500.00 -20 180\r\n\r\n 1 2 3\r\n", 2,
                      FrequencyUse::kNamesFiles);
  EXPECT_EQ(file.frequencies[1], 500.0F);
  EXPECT_EQ(file.frequencies[2], 2500.0F);
  EXPECT_EQ(file.readings[1], (Complex{1.0F, 0.0F}));
  EXPECT_EQ(file.readings[2], readingToComplex(-20.0F, 180.0F));

  // 1e10 is finite, but its integer part is beyond 2147483647, so no file name can be formed from
  // it.
  try {
    (void)readReadingFile("ME.ME", "  1e10 0 0\n\n", 1, FrequencyUse::kNamesFiles);
    FAIL();
  } catch (const InputFailure& failure) {
    EXPECT_STREQ(failure.what(),
                 "ME.ME line 1: expected a frequency that can name the point's files (finite, "
                 "integer part within -2147483648..2147483647) for point 1");
  }
  // The same value is only discarded in a standard's file.
  EXPECT_NO_THROW((void)readReadingFile("SH.SC", "  1e10 0 0\n\n", 1, FrequencyUse::kCompared));
}

}  // namespace
}  // namespace solbound
