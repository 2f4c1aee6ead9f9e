// Column positions of the result lines and the names of the per-point files.

#include "files/resultFiles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "files/fileLayout.hpp"
#include "files/numberFields.hpp"
#include "files/pointLabel.hpp"
#include "files/resultSet.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

// A line has 112 bytes: a blank and 7 characters of frequency, six fields of a blank and 16
// characters (102), then CR LF. The value and its bounds are interleaved on the line, real part
// with its two bounds first, then the imaginary part with its own.
TEST(ResultFiles, SummaryLineColumns) {
  char room[kSummaryLineBytes];
  TextBuffer file(room, sizeof room);
  appendRectangularLine(file, 50.0F, {0.25F, -0.5F}, {-1.0F, 1.0F, -0.75F, 12345.0F});
  const std::string line(file.view());
  ASSERT_EQ(line.size(), 112U);
  EXPECT_EQ(line.substr(0, 8), "   50.00");            // blank in column 1, 50.00 in 4-8
  EXPECT_EQ(line.substr(16, 9), "0.2500000");          // columns 17-25
  EXPECT_EQ(line.substr(66, 10), "-0.5000000");        // columns 67-76
  EXPECT_EQ(line.substr(94, 16), "   12345.0000000");  // columns 95-110
  // The separators lie 17 apart from index 8 on, one before each 16-character field. Index 0 is
  // the blank ahead of the frequency.
  for (const std::size_t blank : {0U, 8U, 25U, 42U, 59U, 76U, 93U}) {
    EXPECT_EQ(line[blank], ' ') << "column " << blank + 1;
  }
  EXPECT_EQ(line.substr(110), "\r\n");
}

// Rounded outward, each lower bound's text is not above it and each upper bound's not below;
// the value fields stay rounded to nearest.
TEST(ResultFiles, OutwardBoundTextHoldsTheBounds) {
  // Room for two lines, since both calls append to the same buffer. The polar line therefore
  // starts at offset 112.
  char room[2 * kSummaryLineBytes];
  TextBuffer file(room, sizeof room);
  appendRectangularLine(file, 50.0F, {0.1F, 0.7F}, {0.1F, 0.1F, 0.7F, 0.7F},
                        BoundRounding::kOutward);
  appendPolarLine(file, 50.0F, {0.0F, -0.7F}, {0.0F, 0.7F, -1.5707964F, -1.5707964F},
                  BoundRounding::kOutward);
  const std::string lines(file.view());
  // The float 0.1F is about 0.1000000015, so as an upper bound it must go up to 0.1000001 while
  // 0.1000000 is already low enough. 0.7F is about 0.699999988 and behaves the other way round:
  // the lower bound drops to 0.6999999.
  EXPECT_EQ(lines.substr(8, 102),
            "        0.1000000        0.1000000        0.1000001"
            "        0.7000000        0.6999999        0.7000000");
  // A bound that the seven decimals hold exactly, here 0, is not moved. For -1.5707964F, about
  // -1.57079637, outward means -1.5707964 below and -1.5707963 above.
  EXPECT_EQ(lines.substr(112 + 8, 102),
            "        0.7000000        0.0000000        0.7000000"
            "       -1.5707964       -1.5707964       -1.5707963");
}

// 12345.00 takes eight characters and the frequency field has seven, so the field is filled with
// asterisks and the rest of the line keeps its columns.
TEST(ResultFiles, TooWideFrequencyShowsAsterisksButNamesItsFiles) {
  char room[kSummaryLineBytes];
  TextBuffer file(room, sizeof room);
  appendPolarLine(file, 12345.0F, {3.0F, 4.0F}, {});
  const std::string line(file.view());
  EXPECT_EQ(line.substr(0, 8), " *******");
  EXPECT_EQ(line.substr(9, 16), "       5.0000000");  // the modulus
}

// The label is the integer part, cut toward zero and not rounded: 999.99 gives 999 and -5.5 gives
// -5. Between -1 and 0 the sign is lost as well, so -0.5 and 0.5 share the name 0R.TXT.
TEST(PointLabel, NamesOfThePointFiles) {
  struct Case {
    float frequency;
    const char* region;
  };
  const Case cases[] = {{50.0F, "50R.TXT"},     {7.9F, "7R.TXT"},       {0.5F, "0R.TXT"},
                        {999.99F, "999R.TXT"},  {1000.0F, "1000R.TXT"}, {2450.7F, "2450R.TXT"},
                        {-5.5F, "-5R.TXT"},     {-0.5F, "0R.TXT"},      {12345.0F, "12345R.TXT"},
                        {-100.0F, "-100R.TXT"}, {-99.9F, "-99R.TXT"}};
  for (const Case& c : cases) {
    PointLabel label(c.frequency);
    EXPECT_STREQ(label.fileName("R.TXT"), c.region) << c.frequency;
  }
  // The integer part has to fit in 32 signed bits. 3.0e9 lies above 2147483647, whereas
  // -2147483648 is the lowest value still accepted and is exact as a float.
  EXPECT_FALSE(isLabelFrequency(3.0e9F));
  EXPECT_FALSE(isLabelFrequency(std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(isLabelFrequency(std::nanf("")));
  EXPECT_TRUE(isLabelFrequency(-2147483648.0F));
}

// Every result file written and read back by the one layout: the same values to the precision
// of their fields (F(16.7): half a unit of the seventh decimal, beside the float's own rounding),
// the same vertex and row numbers.
class ResultFilesRoundTrip : public ::testing::Test {
 protected:
  // The ASSERT leaves this helper only, so the calling test goes on with its next field. The
  // relative term of the tolerance covers the float's rounding, at most about 6e-8 of the value.
  static void expectField(const Field& field, double value, const std::string& what) {
    ASSERT_TRUE(field.isNumber()) << what << ": " << field.text;
    EXPECT_NEAR(field.value, value, 0.5e-7 + 1e-7 * std::fabs(value)) << what;
  }
  test::ScopedRunDir dir_;
};

TEST_F(ResultFilesRoundTrip, SummaryLines) {
  char room[2 * kSummaryLineBytes];
  TextBuffer rectangular(room, kSummaryLineBytes);
  TextBuffer polar(room + kSummaryLineBytes, kSummaryLineBytes);
  const Complex value{0.3141593F, -12.75F};
  appendRectangularLine(rectangular, 1234.56F, value, {0.25F, 0.5F, -13.0F, -12.5F});
  appendPolarLine(polar, 1234.56F, value, {12.0F, 13.5F, -1.6F, -1.5F});
  test::writeFile(dir_ / "RTEVO.TXT", std::string(rectangular.view()));
  test::writeFile(dir_ / "PTEVO.TXT", std::string(polar.view()));
  const std::vector<SummaryLine> r = readSummaryFile(dir_ / "RTEVO.TXT");
  const std::vector<SummaryLine> p = readSummaryFile(dir_ / "PTEVO.TXT");
  ASSERT_EQ(r.size(), 1U);
  ASSERT_EQ(p.size(), 1U);
  // Exact equality holds because the field carries the text 1234.56, which is parsed as a double.
  // The float that was written is slightly different, about 1234.56006.
  EXPECT_EQ(r[0].frequency.value, 1234.56);
  // Listed in column order, value, lower bound, upper bound for either part, which differs from
  // the order of the arguments above.
  const double written[] = {value.re, 0.25, 0.5, value.im, -13.0, -12.5};
  for (std::size_t k = 0; k < 6; ++k)
    expectField(r[0].values[k], written[k], kRectangularFieldNames[k]);
  const double modulus = std::hypot(double(value.re), double(value.im));
  const double phase = std::atan2(double(value.im), double(value.re));
  const double polarWritten[] = {modulus, 12.0, 13.5, phase, -1.6F, -1.5};
  for (std::size_t k = 0; k < 6; ++k)
    expectField(p[0].values[k], polarWritten[k], kPolarFieldNames[k]);
}

TEST_F(ResultFilesRoundTrip, RegionAndArcFiles) {
  // The arrays handed to the writer count from 1, so vertex[0], edges[0] and arcs[0] stay unused.
  // The vectors and tables read back count from 0, hence the shift by one in the checks below.
  Polygon widened;
  widened.count = 3;
  widened.vertex[1] = {1.5F, -0.25F};
  widened.vertex[2] = {-2.0F, 0.125F};
  widened.vertex[3] = {0.0F, 3.0e-4F};
  EdgeTable edges{};
  edges[1] = {1, 2};
  edges[2] = {2, 3};
  CornerArcTable arcs{};
  arcs[1] = {3.0F, 1.0F, 0.5F, -0.5F, 0.01F, -1.0F, 2.5F};
  // A row with vertices 0 that still has a radius: the last of the 24 rows must be written and
  // read back like a used one.
  arcs[24] = {0.0F, 0.0F, 0.0F, 0.0F, 0.01F, 0.0F, 0.0F};
  const RectangularBounds rectangular{-2.0F, 1.5F, -0.25F, 0.125F};
  const PolarBounds polar{0.0F, 2.0F, -3.1F, 3.1F};
  ResultSet results(1);
  writePointFiles(results, "1234R.TXT", "1234A.TXT",
                  {{0.5F, 0.0625F}, widened, edges, arcs, rectangular, polar});
  // Both files go into one ResultSet. After seal() its records are walked in turn and stored on
  // disk under their own names, so that the file readers can open them.
  RecordReader records(results.seal());
  FileRecord record;
  while (records.next(record)) {
    test::writeFile(dir_ / std::string(record.name), std::string(record.bytes));
  }

  const RegionFile region = readRegionFile(dir_ / "1234R.TXT");
  expectField(region.value.re, 0.5, "value");
  expectField(region.value.im, 0.0625, "value");
  ASSERT_EQ(region.vertices.size(), 3U);
  for (int j = 1; j <= 3; ++j) {
    expectField(region.vertices[static_cast<std::size_t>(j - 1)].re, widened.vertex[j].re,
                "vertex");
    expectField(region.vertices[static_cast<std::size_t>(j - 1)].im, widened.vertex[j].im,
                "vertex");
  }
  EXPECT_EQ(region.edges[0].firstVertex.value, 1);
  EXPECT_EQ(region.edges[1].secondVertex.value, 3);
  // Edge rows that were never filled are written too, as zeros, so the table has its 24 rows
  // whatever the number of edges.
  EXPECT_EQ(region.edges[23].firstVertex.value, 0);
  expectField(region.real.lower, -2.0, "lower real");
  expectField(region.imaginary.upper, 0.125, "upper imaginary");
  expectField(region.magnitude.upper, 2.0, "upper magnitude");
  expectField(region.phase.lower, double(-3.1F), "lower phase");

  const ArcTable table = readArcFile(dir_ / "1234A.TXT");
  EXPECT_EQ(table[0].startVertex.value, 3);
  EXPECT_EQ(table[0].endVertex.value, 1);
  expectField(table[0].centreRe, 0.5, "centre");
  expectField(table[0].radius, double(0.01F), "radius");
  expectField(table[0].endAngle, 2.5, "end angle");
  expectField(table[23].radius, double(0.01F), "radius of an unused row");
}

// An arc field whose value has the bits of the row before's value in its column (or, for the
// start angle, of its end angle) is copied from that row's line: every line must still be the
// fields written one by one, for values that repeat down the columns and across from the end to
// the start angle, next to values that differ only in sign, NaN and fields of asterisks.
TEST(ResultFiles, ArcRowsAreTheirFieldsWrittenOneByOne) {
  // 0.0F and -0.0F compare equal but print differently, and NaN is unequal even to itself, so a
  // copy decided by == would go wrong here where one decided by bits does not. 1e30F overflows its
  // 16 characters into asterisks.
  const float pool[] = {0.0F,          -0.0F, 0.0206619F, 2.5F,       -2.5F,
                        std::nanf(""), 1e30F, 12.345678F, -3.1415927F};
  std::mt19937 random(4242U);
  // With nine values to draw from, repeats from the row above are frequent. The fixed seed and the
  // plain remainder give the same tables on every platform, which a standard distribution would
  // not guarantee.
  const auto draw = [&] { return pool[random() % std::size(pool)]; };
  long mismatches = 0;
  for (int table = 0; table < 2000; ++table) {
    CornerArcTable arcs{};
    for (int j = 1; j <= kArcRows; ++j) {
      // Braced initialisers are evaluated from left to right, so the draws reach the fields in a
      // fixed order.
      arcs[j] = {float(j), float(j % 7), draw(), draw(), draw(), draw(), draw()};
    }
    Polygon widened;
    widened.count = 0;
    ResultSet results(1);
    writePointFiles(results, "1R.TXT", "1A.TXT",
                    {{0.0F, 0.0F}, widened, EdgeTable{}, arcs, RectangularBounds{}, PolarBounds{}});
    RecordReader records(results.seal());
    FileRecord record;
    std::string arcFile;
    while (records.next(record)) {
      if (record.name == "1A.TXT") arcFile = std::string(record.bytes);
    }
    // The expected text is made without any copying between rows: a blank, three integers of 3
    // characters and five numbers of 16, each after a blank, and CR LF, 100 bytes a row. If no
    // record is named 1A.TXT, arcFile stays empty and counts as a mismatch.
    std::string want;
    for (int j = 1; j <= kArcRows; ++j) {
      const CornerArc& row = arcs[j];
      want += ' ';
      for (const std::int64_t number :
           {std::int64_t{j}, std::int64_t(row.startVertex), std::int64_t(row.endVertex)}) {
        char field[3];
        formatInteger(number, 3, field);
        want += ' ';
        // The field has no terminating zero, so its length is passed along.
        want.append(field, 3);
      }
      for (const float value :
           {row.centreRe, row.centreIm, row.radius, row.startAngle, row.endAngle}) {
        char field[16];
        formatFixed(value, 16, 7, field);
        want += ' ';
        want.append(field, 16);
      }
      want += "\r\n";
    }
    if (arcFile != want) ++mismatches;
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace solbound
