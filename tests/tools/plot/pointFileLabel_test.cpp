/*
 * Tests the labels that tie a point's frequency to its file name, from a printed summary column or
 * from a device frequency, and the reading of those frequencies from ME.ME.
 */
#include "plot/pointFileLabel.hpp"

#include <gtest/gtest.h>

#include "plot/deviceFrequencies.hpp"
#include "testSupport.hpp"

namespace solbound::plot {
namespace {

// Reads the column with two decimals. The result is dereferenced unchecked, so even a field of
// asterisks must parse to something, which then gives no labels.
std::vector<std::string> labelsOf(const char* columns) {
  return pointFileLabels(*parseFixedField(columns, 2));
}

// Decimals are cut towards zero, and -0.50 gives 0 without a sign. A whole number adds the
// neighbour nearer zero as second choice; 0.00 has none.
TEST(PointFileLabel, IntegerPartOfTheSummaryFrequency) {
  using Labels = std::vector<std::string>;
  EXPECT_EQ(labelsOf("   7.90"), Labels{"7"});
  EXPECT_EQ(labelsOf("   0.50"), Labels{"0"});
  EXPECT_EQ(labelsOf("  -0.50"), Labels{"0"});
  EXPECT_EQ(labelsOf("  -5.50"), Labels{"-5"});
  EXPECT_EQ(labelsOf(" 999.99"), Labels{"999"});
  EXPECT_EQ(labelsOf(" 2450.70"), Labels{"2450"});
  // Whole units may come from a frequency just below them (49.997 shows as 50.00, named 49).
  EXPECT_EQ(labelsOf("  50.00"), (Labels{"50", "49"}));
  EXPECT_EQ(labelsOf("1000.00"), (Labels{"1000", "999"}));
  EXPECT_EQ(labelsOf("   1.00"), (Labels{"1", "0"}));
  EXPECT_EQ(labelsOf("  -5.00"), (Labels{"-5", "-4"}));
  EXPECT_EQ(labelsOf("  -1.00"), (Labels{"-1", "0"}));
  EXPECT_EQ(labelsOf("   0.00"), Labels{"0"});
  EXPECT_TRUE(labelsOf("*******").empty());
}

TEST(PointFileLabel, LabelsOfDeviceFrequencies) {
  EXPECT_EQ(labelOfFrequency(12345.0F), "12345");
  EXPECT_EQ(labelOfFrequency(49.997F), "49");
  EXPECT_EQ(labelOfFrequency(-150.5F), "-150");
  EXPECT_EQ(labelOfFrequency(-0.5F), "0");
  // 5e9 is above 2147483647, the largest 32-bit integer, and gets no label.
  EXPECT_FALSE(labelOfFrequency(5e9F).has_value());
  EXPECT_EQ(frequencyValue("1.2345E+04"), 12345.0F);
  EXPECT_FALSE(frequencyValue("12,3").has_value());
}

TEST(PointFileLabel, ReadsTheFrequenciesOfMeMeInFreeFormat) {
  solbound::test::ScopedWorkDir dir;
  // A read that runs over a line end, a comma, extra values and blank lines between points.
  solbound::test::writeFile("ME.ME",
                            " 12345.0 -1.0E+1\r\n 2.0E+1\r\n\r\n 20000.5,-3 4 99 99\r\n\r\n\r\n"
                            "\t30000 1 2\r\n");
  // Each point takes three numbers and drops the rest of its line, here 99 99. The frequencies
  // come back as written, not reformatted. Asking for a fourth point fails as a whole.
  const auto frequencies = readDeviceFrequencies("ME.ME", 3);
  ASSERT_TRUE(frequencies.has_value());
  EXPECT_EQ(*frequencies, (std::vector<std::string>{"12345.0", "20000.5", "30000"}));
  EXPECT_FALSE(readDeviceFrequencies("ME.ME", 4).has_value());
  EXPECT_FALSE(readDeviceFrequencies("MISSING.ME", 1).has_value());
}

}  // namespace
}  // namespace solbound::plot
