/*
 * Feeds Touchstone text to parseTouchstone, along with the file name it is to use, and compares
 * either the parsed data or the exact ImportError message. The name is more than a label: its
 * extension can rule a file out before the content counts. Frequencies come back in MHz whatever
 * the unit in the text, while the two numbers of a pair keep the format the option line states.
 * readTouchstoneFile is checked on a file from disk and on one that does not exist.
 */
#include "touchstoneReader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "importError.hpp"

namespace solbound::importer {
namespace {

// Only the first point is compared value by value; later ones are covered by the count.
struct Accepted {
  const char* text;
  DataFormat format;
  double referenceOhms;
  std::vector<double> firstPoint;  // MHz, first, second
  std::size_t count;
};

// Words of the option line may come in any order and each may be left out: GHz, magnitude and
// angle, and 50 ohms then apply. So 1.5 without an option line is 1500 MHz.
TEST(ParseTouchstone, ReadsOptionLinesWithDefaultsAndAnyLetterCase) {
  using enum DataFormat;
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
    SCOPED_TRACE(c.text);
    const TouchstoneData data = parseTouchstone(c.text, "raw.s1p");
    EXPECT_EQ(data.format, c.format);
    EXPECT_EQ(data.referenceOhms, c.referenceOhms);
    // Stops this test on a wrong count, so points[0] is never read from an empty list.
    ASSERT_EQ(data.points.size(), c.count);
    // The frequency was scaled to MHz and may differ by a few units in the last place; the pair is
    // not scaled, so it must match exactly.
    EXPECT_DOUBLE_EQ(data.points[0].frequencyMhz, c.firstPoint[0]);
    EXPECT_EQ(data.points[0].first, c.firstPoint[1]);
    EXPECT_EQ(data.points[0].second, c.firstPoint[2]);
  }
}

// Exact equality is intended. Dividing 100300000 by 1000000 gives the double nearest to 100.3, the
// same one as the literal; multiplying by 0.000001, which has no exact double, could miss it in
// the last bit.
TEST(ParseTouchstone, ConvertsHzAndKhzByExactDivision) {
  const TouchstoneData hz = parseTouchstone("# Hz\n100300000 1 0\n", "a.s1p");
  EXPECT_EQ(hz.points[0].frequencyMhz, 100.3);
  const TouchstoneData khz = parseTouchstone("# kHz\n100300 1 0\n", "a.s1p");
  EXPECT_EQ(khz.points[0].frequencyMhz, 100.3);
}

TEST(ReadTouchstoneFile, ReadsAVersion2FileAndStopsAtEnd) {
  const TouchstoneData data =
      readTouchstoneFile(SOLBOUND_SOURCE_DIR "/tests/data/import/version2.s1p");
  EXPECT_EQ(data.format, DataFormat::kDbAngle);
  ASSERT_EQ(data.points.size(), 3U);
  EXPECT_EQ(data.points[1].frequencyMhz, 200.0);
  EXPECT_EQ(data.points[1].first, -1.6);
  EXPECT_EQ(data.points[2].second, -60.75);
}

TEST(ReadTouchstoneFile, NamesAFileThatCannotBeOpened) {
  // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the exception; if
  // nothing is thrown, EXPECT_THROW fails.
  EXPECT_THROW(
      {
        try {
          readTouchstoneFile("no-such-file.s1p");
        } catch (const ImportError& error) {
          EXPECT_STREQ(error.what(), "no-such-file.s1p: cannot be opened");
          throw;
        }
      },
      ImportError);
}

struct Refused {
  const char* name;
  const char* text;
  const char* message;
};

TEST(ParseTouchstone, RefusesAllButOnePortSParameterDataWithAClearMessage) {
  // The unreadable word has 46 characters and is shown as 40 and three dots. Its literal is split
  // after the hex escape, which would otherwise take in the digits that follow.
  const Refused cases[] = {
      {"dut.s2p", "# GHz S RI\n1 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n",
       "dut.s2p: the name says 2-port data; only one-port (.s1p) files can be imported"},
      {"dut.S4P", "",
       "dut.S4P: the name says 4-port data; only one-port (.s1p) files can be "
       "imported"},
      {"dut.txt", "# GHz S RI\n1 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n",
       "dut.txt: line 2: a one-port data line holds a frequency and one S11 pair (3 numbers), this "
       "one 9; only one-port files can be imported"},
      {"a.s1p", "# GHz S RI\n1 0.1\n",
       "a.s1p: line 2: a one-port data line holds a frequency and one S11 pair (3 numbers), this "
       "one 2; only one-port files can be imported"},
      {"a.s1p", "# GHz Z RI\n1 0.1 0.2\n",
       "a.s1p: line 1: parameter Z: only S-parameter (reflection) data can be imported"},
      {"a.s1p", "# GHz S RI R\n",
       "a.s1p: line 1: the option R has no reference resistance after it"},
      {"a.s1p", "# GHz S RI R -5\n",
       "a.s1p: line 1: the reference resistance '-5' is not a positive number"},
      {"a.s1p", "# GHz S XY\n", "a.s1p: line 1: unknown word 'XY' in the option line"},
      {"a.s1p", "1 0.1 0.2\n# MHz S RI\n", "a.s1p: line 2: option line after the first data line"},
      {"a.s1p", "[Version] 2.0\n[Number of Ports] 2\n",
       "a.s1p: line 2: [Number of Ports] 2: only one-port (S11) files can be imported"},
      {"a.s1p", "[Version] 3.0\n",
       "a.s1p: line 1: Touchstone version '3.0' is not supported; version 2.0 and 2.1 files are"},
      {"a.s1p", "[Version] 2.0\n[Two-Port Data Order] 12_21\n",
       "a.s1p: line 2: [Two-Port Data Order] belongs to two-port data; only one-port files can be "
       "imported"},
      {"a.s1p", "[Version] 2.0\n[Mixed-Mode Order] D2,1\n",
       "a.s1p: line 2: [Mixed-Mode Order] belongs to mixed-mode data; only one-port files can be "
       "imported"},
      {"a.s1p", "[Version] 2.0\n[Noise Data]\n",
       "a.s1p: line 2: [Noise Data]: noise data is not one-port S-parameter data"},
      {"a.s1p", "[Version] 2.0\n[Colour] blue\n", "a.s1p: line 2: unknown keyword [Colour]"},
      {"a.s1p", "[Version] 2.0\n[Network Data]\n1 0.1 0.2\n",
       "a.s1p: line 3: [Number of Ports] is missing before the data"},
      {"a.s1p", "[Version] 2.0\n[Number of Ports] 1\n1 0.1 0.2\n",
       "a.s1p: line 3: data before [Network Data]"},
      {"a.s1p", "[Number of Frequencies] 2\n1 0.1 0.2\n",
       "a.s1p: [Number of Frequencies] says 2, the file holds 1 data lines"},
      {"a.s1p", "# GHz S RI\n1 0.1 nan\n", "a.s1p: line 2: 'nan' is not a finite number"},
      {"a.s1p", "# GHz S RI\n1 0.1 0,2\n", "a.s1p: line 2: '0,2' is not a finite number"},
      // a long or binary word is shown cut short, unprintable bytes as '?'
      {"a.s1p",
       "# GHz S RI\n1 0.1 \x01\xff"
       "23456789012345678901234567890123456789012345\n",
       "a.s1p: line 2: '??23456789012345678901234567890123456789...' is not a finite number"},
      {"a.s1p", "# GHz S RI\n-1 0.1 0.2\n", "a.s1p: line 2: negative frequency -1"},
      {"a.s1p", "# GHz S RI\n1 0.1 0.2\n1 0.1 0.2\n",
       "a.s1p: line 3: frequency 1 is not above the one of the line before"},
      {"a.s1p", "! only a comment\n# GHz S RI\n",
       "a.s1p: no data points; a one-port Touchstone file was expected"},
  };
  for (const Refused& c : cases) {
    try {
      parseTouchstone(c.text, c.name);
      // Fails the case when the text was accepted; the catch alone would not notice.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ImportError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace solbound::importer
