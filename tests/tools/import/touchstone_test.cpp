/*
 * Tests parseTouchstone on texts held in memory and readTouchstoneFile on files. Accepted texts
 * are compared by format, reference resistance and points, with frequencies in MHz. Refused texts
 * must throw a TouchstoneError whose whole message matches, so any rewording of a message has to
 * be repeated here. The file name passed with each text is part of the input: it opens the
 * messages, and its ending can decide how many ports are expected.
 */
#include "touchstone.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace solbound::importer {
namespace {

// A text and what it must parse to. Only the first point is compared by value; count catches
// points lost or added after it.
struct Accepted {
  const char* text;
  DataFormat format;
  double referenceOhms;
  std::vector<double> firstPoint;  // MHz, first, second
  std::size_t count;
};

TEST(ParseTouchstone, ReadsOptionLinesWithDefaultsAndAnyLetterCase) {
  using enum DataFormat;
  // The rows vary the unit, the format and the order of the option words. In the third row 1500
  // kHz becomes 1.5 MHz, and R is absent, so the reference stays at 50 ohms.
  const Accepted cases[] = {
      // no option line: GHz, MA, 50 ohms
      {"1.5 0.5 -45\n2 0.4 30\n", kMagnitudeAngle, 50.0, {1500.0, 0.5, -45.0}, 2},
      {"# hz s ri r 75\n1000000 0.1 -0.2\n", kRealImaginary, 75.0, {1.0, 0.1, -0.2}, 1},
      {"#KHZ DB\n1500 -3 10\n", kDbAngle, 50.0, {1.5, -3.0, 10.0}, 1},
      {"# MHz\n100.3 0.5 10\n", kMagnitudeAngle, 50.0, {100.3, 0.5, 10.0}, 1},
      {"# R 50 RI GHz S\n0.1 1 0\n", kRealImaginary, 50.0, {100.0, 1.0, 0.0}, 1},
      // comments anywhere, blank lines, tabs, CR LF; a second option line is ignored
      {"! raw open\r\n\r\n# MHz S RI ! trailing comment\r\n# Hz S DB\r\n\t10\t1e-1\t-2E-1 !x\r\n",
       kRealImaginary,
       50.0,
       {10.0, 0.1, -0.2},
       1},
      // version 2 keywords in any letter case and spacing; the reference on the next line
      {"[VERSION] 2.0\n# GHz S RI\n[number  of ports] 1\n[Reference]\n60\n[Matrix Format] Full\n"
       "[NETWORK DATA]\n1 0.5 0.5\n[end]\n",
       kRealImaginary,
       60.0,
       {1000.0, 0.5, 0.5},
       1},
  };
  for (const Accepted& c : cases) {
    // Names the text in each failure message, since all rows share the same assertions.
    SCOPED_TRACE(c.text);
    const TouchstoneData data = parseTouchstone(c.text, "raw.s1p");
    EXPECT_EQ(data.format, c.format);
    EXPECT_EQ(data.referenceOhms, c.referenceOhms);
    // ASSERT rather than EXPECT, because points[0] is read next and an empty vector has none. A
    // failure here also ends the test before the remaining rows.
    ASSERT_EQ(data.points.size(), c.count);
    // The unit conversion may round, so the frequency gets the few units in the last place that
    // DOUBLE_EQ allows. The pair below is not scaled and must match exactly.
    EXPECT_DOUBLE_EQ(data.points[0].frequencyMhz, c.firstPoint[0]);
    EXPECT_EQ(data.points[0].first, c.firstPoint[1]);
    EXPECT_EQ(data.points[0].second, c.firstPoint[2]);
  }
}

// Exact comparison is intended. 100300000 / 1e6 rounds once, to the double nearest 100.3, which is
// also what the literal gives. Multiplying by 1e-6, which has no exact double, would round twice
// and could miss it.
TEST(ParseTouchstone, ConvertsHzAndKhzByExactDivision) {
  const TouchstoneData hz = parseTouchstone("# Hz\n100300000 1 0\n", "a.s1p");
  EXPECT_EQ(hz.points[0].frequencyMhz, 100.3);
  const TouchstoneData khz = parseTouchstone("# kHz\n100300 1 0\n", "a.s1p");
  EXPECT_EQ(khz.points[0].frequencyMhz, 100.3);
}

// The expected numbers come from the second and third points of version2.s1p, so the fixture and
// this test must change together.
TEST(ReadTouchstoneFile, ReadsAVersion2FileAndStopsAtEnd) {
  const TouchstoneData data =
      readTouchstoneFile(SOLBOUND_SOURCE_DIR "/tests/data/import/version2.s1p");
  EXPECT_EQ(data.format, DataFormat::kDbAngle);
  ASSERT_EQ(data.points.size(), 3U);
  EXPECT_EQ(data.points[1].frequencyMhz, 200.0);
  EXPECT_EQ(data.points[1].first, -1.6);
  EXPECT_EQ(data.points[2].second, -60.75);
}

// EXPECT_THROW checks only the type of the exception, so the inner catch looks at the message
// first. The file must not exist in the working directory.
TEST(ReadTouchstoneFile, NamesAFileThatCannotBeOpened) {
  EXPECT_THROW(
      {
        try {
          readTouchstoneFile("no-such-file.s1p");
        } catch (const TouchstoneError& error) {
          // The part after the last colon is the system's own text for a missing file.
          EXPECT_STREQ(error.what(), "no-such-file.s1p: cannot be read: No such file or directory");
          // Without this rethrow the statement would end normally and EXPECT_THROW would report
          // that nothing was thrown.
          throw;
        }
      },
      TouchstoneError);
}

// An input that must be refused, with the full expected what(). The table of two-port refusals
// further down uses it too.
struct Refused {
  const char* name;
  const char* text;
  const char* message;
};

TEST(ParseTouchstone, RefusesAllButOnePortSParameterDataWithAClearMessage) {
  // The same nine-number line appears under two names: as dut.s2p it lacks a port choice, as
  // dut.txt it is read as one-port data and has six numbers too many. The empty dut.S4P shows that
  // the name alone can refuse a file. In the binary row 40 characters are kept before the dots,
  // two '?' and 38 digits; its literal is split after \xff because a hex escape would swallow the
  // digits that follow.
  const Refused cases[] = {
      {"dut.s2p", "# GHz S RI\n1 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n",
       "dut.s2p: two-port data; --port 1 (S11) or --port 2 (S22) says which reflection to import"},
      {"dut.S4P", "",
       "dut.S4P: the name says 4-port data; only one-port (.s1p) and two-port (.s2p) files can "
       "be imported"},
      {"dut.txt", "# GHz S RI\n1 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n",
       "dut.txt: line 2: a one-port data line holds a frequency and one S11 pair (3 numbers), this "
       "one 9"},
      {"a.s1p", "# GHz S RI\n1 0.1\n",
       "a.s1p: line 2: a one-port data line holds a frequency and one S11 pair (3 numbers), this "
       "one 2"},
      {"a.s1p", "# GHz Z RI\n1 0.1 0.2\n",
       "a.s1p: line 1: parameter Z: only S-parameter (reflection) data can be imported"},
      {"a.s1p", "# GHz S RI R\n",
       "a.s1p: line 1: the option R has no reference resistance after it"},
      {"a.s1p", "# GHz S RI R -5\n",
       "a.s1p: line 1: the reference resistance '-5' is not a positive number"},
      {"a.s1p", "# GHz S XY\n", "a.s1p: line 1: unknown word 'XY' in the option line"},
      {"a.s1p", "1 0.1 0.2\n# MHz S RI\n", "a.s1p: line 2: option line after the first data line"},
      {"a.s1p", "[Version] 2.0\n[Number of Ports] 3\n",
       "a.s1p: line 2: [Number of Ports] 3: only one-port and two-port files can be imported"},
      {"a.s1p", "[Version] 3.0\n",
       "a.s1p: line 1: Touchstone version '3.0' is not supported; version 2.0 and 2.1 files are"},
      {"a.s1p", "[Version] 2.0\n[Two-Port Data Order] 12_21\n",
       "a.s1p: line 2: [Two-Port Data Order] belongs to two-port data; this file has one port"},
      {"a.s1p", "[Version] 2.0\n[Mixed-Mode Order] D2,1\n",
       "a.s1p: line 2: [Mixed-Mode Order] belongs to mixed-mode data; only single-ended "
       "S-parameters can be imported"},
      {"a.s1p", "[Version] 2.0\n[Noise Data]\n",
       "a.s1p: line 2: [Noise Data]: noise data is not one-port S-parameter data"},
      {"a.s1p", "[Version] 2.0\n[Colour] blue\n", "a.s1p: line 2: unknown keyword [Colour]"},
      {"a.s1p", "[Version] 2.0\n[Network Data]\n1 0.1 0.2\n",
       "a.s1p: line 3: [Number of Ports] is missing before the data"},
      {"a.s1p", "[Version] 2.0\n[Number of Ports] 1\n1 0.1 0.2\n",
       "a.s1p: line 3: data before [Network Data]"},
      {"a.s1p", "[Number of Frequencies] 2\n1 0.1 0.2\n",
       "a.s1p: [Number of Frequencies] says 2, the file holds 1 frequencies"},
      {"a.s1p", "# GHz S RI\n1 0.1 nan\n", "a.s1p: line 2: 'nan' is not a finite number"},
      {"a.s1p", "# GHz S RI\n1 0.1 0,2\n", "a.s1p: line 2: '0,2' is not a finite number"},
      // a long or binary word is shown cut short, unprintable bytes as '?'
      {"a.s1p",
       "# GHz S RI\n1 0.1 \x01\xff"
       "23456789012345678901234567890123456789012345\n",
       "a.s1p: line 2: '??23456789012345678901234567890123456789...' is not a finite number"},
      {"a.s1p", "# GHz S RI\n-1 0.1 0.2\n", "a.s1p: line 2: negative frequency -1"},
      {"a.s1p", "# GHz S RI\n1 0.1 0.2\n1 0.1 0.2\n",
       "a.s1p: line 3: frequency 1 is not above the one before"},
      {"a.s1p", "! only a comment\n# GHz S RI\n",
       "a.s1p: no data points; a Touchstone file was expected"},
  };
  for (const Refused& c : cases) {
    try {
      // No port is passed, which the dut.s2p row relies on to get the message asking for one.
      parseTouchstone(c.text, c.name);
      // Reached only when nothing was thrown; without it a wrongly accepted text would pass
      // unnoticed.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const TouchstoneError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// The numbers show their own place: 0.11 and 0.12 are the first pair (S11), 0.41 and 0.42 the
// fourth (S22), so a wrong pick is visible in the failure message.
TEST(ParseTouchstone, GivesS11OrS22OfTwoPortDataOfEitherVersion) {
  struct TwoPort {
    const char* text;
    int port;
    double first, second, referenceOhms;
  };
  const char* const v1 = "# MHz S RI R 50\n10 0.11 0.12 0.21 0.22 0.31 0.32 0.41 0.42\n";
  // One frequency spread over two lines, and one reference per port: 50 ohms for port 1 and 75 for
  // port 2, also on separate lines.
  const char* const v2 =
      "[Version] 2.0\n# MHz S RI\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n"
      "[Reference] 50\n75\n[Network Data]\n10 0.11 0.12 0.21 0.22\n   0.31 0.32 0.41 0.42\n[End]\n";
  // A lower triangle holds three pairs instead of four, so S22 is the third pair, -2 and 30. No
  // reference is given, hence the 50 ohms expected below.
  const char* const lower =
      "[Version] 2.1\n# MHz S DB\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
      "[Matrix Format] Lower\n[Network Data]\n10 -1 10 -30 20 -2 30\n";
  // The last row has five numbers and its frequency falls from 20 back to 10. It must end the
  // network data without adding a point or raising an error.
  const char* const v1Noise =
      "# MHz S RI R 50\n10 0.11 0.12 0.21 0.22 0.31 0.32 0.41 0.42\n"
      "20 0.11 0.12 0.21 0.22 0.31 0.32 0.41 0.42\n! noise parameters\n10 1.5 0.5 30 0.4\n";
  const TwoPort cases[] = {
      {v1Noise, 2, 0.41, 0.42, 50.0}, {v1, 1, 0.11, 0.12, 50.0},    {v1, 2, 0.41, 0.42, 50.0},
      {v2, 1, 0.11, 0.12, 50.0},      {v2, 2, 0.41, 0.42, 75.0},  // one reference per port
      {lower, 1, -1.0, 10.0, 50.0},   {lower, 2, -2.0, 30.0, 50.0},
  };
  for (const TwoPort& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " port " + std::to_string(c.port));
    const TouchstoneData data = parseTouchstone(c.text, "dut.s2p", c.port);
    // This is the number of ports in the file, not the port chosen.
    EXPECT_EQ(data.ports, 2);
    // Compares addresses, not characters. It works because the table stores the pointer v1Noise
    // itself; a row with its own copy of the text would be expected to hold one point.
    ASSERT_EQ(data.points.size(), c.text == v1Noise ? 2U : 1U);
    EXPECT_EQ(data.points[0].frequencyMhz, 10.0);
    EXPECT_EQ(data.points[0].first, c.first);
    EXPECT_EQ(data.points[0].second, c.second);
    EXPECT_EQ(data.referenceOhms, c.referenceOhms);
  }
  // a one-port file gives its S11 whichever port is chosen
  EXPECT_EQ(parseTouchstone("# MHz S RI\n10 0.5 0.25\n", "a.s1p", 2).points[0].first, 0.5);

  // The first text stops after 7 of the 9 numbers. The second has 11 on one line, so 2 are left
  // once the first frequency is complete.
  const Refused refused[] = {
      {"dut.s2p", "# MHz S RI\n10 0.11 0.12 0.21 0.22 0.31 0.32\n",
       "dut.s2p: line 2: the file ends within the numbers of frequency 10"},
      {"dut.s2p", "# MHz S RI\n10 0.11 0.12 0.21 0.22 0.31 0.32 0.41 0.42 20 0.1\n",
       "dut.s2p: line 2: the numbers of one frequency end within this line, which holds 2 more; "
       "a two-port frequency has 9 (the frequency and 4 pairs)"},
      {"dut.s2p", "[Version] 2.0\n[Number of Ports] 2\n[Two-Port Data Order] 12\n",
       "dut.s2p: line 3: [Two-Port Data Order] '12' is not 12_21 or 21_12"},
  };
  for (const Refused& c : refused) {
    try {
      // A port is given so that these texts get past the request for one and fail on their
      // contents.
      parseTouchstone(c.text, c.name, 1);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const TouchstoneError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace solbound::importer
