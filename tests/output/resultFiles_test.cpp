// Column positions of the result lines and the names of the per-point files.

#include "output/resultFiles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "files/fileLayout.hpp"
#include "files/pointLabel.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

// Pins down the fixed-column text of the summary lines and the file names derived from a
// frequency. Lines are appended to a caller-owned buffer and read back as strings; indices in the
// checks count from 0, columns in the comments from 1.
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
  // Six 16-character fields start every 17 characters from index 9, so the gaps fall at 8, 25, and
  // so on up to 93.
  for (const std::size_t blank : {0U, 8U, 25U, 42U, 59U, 76U, 93U}) {
    EXPECT_EQ(line[blank], ' ') << "column " << blank + 1;
  }
  EXPECT_EQ(line.substr(110), "\r\n");
}

TEST(ResultFiles, TooWideFrequencyShowsAsterisksButNamesItsFiles) {
  char room[kSummaryLineBytes];
  TextBuffer file(room, sizeof room);
  appendPolarLine(file, 12345.0F, {3.0F, 4.0F}, {});
  const std::string line(file.view());
  // 12345.00 needs eight characters, but only seven remain after the leading blank.
  EXPECT_EQ(line.substr(0, 8), " *******");
  EXPECT_EQ(line.substr(9, 16), "       5.0000000");  // the modulus
}

TEST(PointLabel, NamesOfThePointFiles) {
  struct Case {
    float frequency;
    const char* region;
  };
  // The fraction is cut off toward zero, not rounded: 999.99 gives 999 and -99.9 gives -99. For
  // -0.5 this leaves 0 without a minus sign.
  const Case cases[] = {{50.0F, "50R.TXT"},     {7.9F, "7R.TXT"},       {0.5F, "0R.TXT"},
                        {999.99F, "999R.TXT"},  {1000.0F, "1000R.TXT"}, {2450.7F, "2450R.TXT"},
                        {-5.5F, "-5R.TXT"},     {-0.5F, "0R.TXT"},      {12345.0F, "12345R.TXT"},
                        {-100.0F, "-100R.TXT"}, {-99.9F, "-99R.TXT"}};
  for (const Case& c : cases) {
    PointLabel label(c.frequency);
    EXPECT_STREQ(label.fileName("R.TXT"), c.region) << c.frequency;
  }
  EXPECT_FALSE(isLabelFrequency(3.0e9F));
  EXPECT_FALSE(isLabelFrequency(std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(isLabelFrequency(std::nanf("")));
  // This is -2^31, the lowest 32-bit integer and exact as a float, so it is still accepted,
  // whereas 3.0e9 above exceeds the largest one.
  EXPECT_TRUE(isLabelFrequency(-2147483648.0F));
}

}  // namespace
}  // namespace solbound
