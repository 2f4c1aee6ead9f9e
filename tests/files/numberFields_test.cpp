#include "files/numberFields.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace solbound {
namespace {

std::string fixed(float value, int width, int decimals) {
  std::string out(static_cast<std::size_t>(width), '?');
  formatFixed(value, width, decimals, out.data());
  return out;
}

std::string integer(std::int64_t value, int width) {
  std::string out(static_cast<std::size_t>(width), '?');
  formatInteger(value, width, out.data());
  return out;
}

TEST(FixedField, TableOfValues) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {0.125F, 5, 2, " 0.13"},    // exact tie goes away from zero (printf gives 0.12)
      {-0.125F, 6, 2, " -0.13"},  // and so for a negative tie
      {0.375F, 5, 2, " 0.38"},    // tie, upward also for ties-to-even
      {2.5F, 4, 0 + 1, " 2.5"},
      {0.25F, 16, 7, "       0.2500000"},
      {-0.5F, 16, 7, "      -0.5000000"},
      {-0.00000004F, 16, 7, "       0.0000000"},  // rounds to zero: no sign
      {-0.00000006F, 16, 7, "      -0.0000001"},
      {-0.0F, 16, 7, "       0.0000000"},  // negative zero has no sign
      {0.1F, 16, 7, "       0.1000000"},   // 0.100000001490116... below the tie
      {0.05F, 4, 1, " 0.1"},               // 0.0500000007... is above the tie
      {0.15F, 4, 1, " 0.2"},               // 0.1500000059... is above the tie
      {0.35F, 4, 1, " 0.3"},               // 0.3499999940... is below the tie
      {50.0F, 7, 2, "  50.00"},
      {9999.994F, 7, 2, "9999.99"},
      {9999.996F, 7, 2, "*******"},  // rounds to 10000.00, eight characters
      {12345.0F, 7, 2, "*******"},
      {-999.99F, 7, 2, "-999.99"},
      {-1000.0F, 7, 2, "*******"},
      {12345678.0F, 16, 7, "12345678.0000000"},
      {-9999999.0F, 16, 7, "-9999999.0000000"},
      {-12345678.0F, 16, 7, "****************"},
      {1e30F, 16, 7, "****************"},
      {std::numeric_limits<float>::max(), 16, 7, "****************"},
      {std::numeric_limits<float>::denorm_min(), 16, 7, "       0.0000000"},
      {std::nanf(""), 16, 7, "             NaN"},
      {-std::nanf(""), 16, 7, "             NaN"},
      {inf, 16, 7, "             Inf"},
      {-inf, 16, 7, "            -Inf"},
      {-inf, 3, 1, "***"},
      {std::nanf(""), 2, 1, "**"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixed(c.value, c.width, c.decimals), c.text) << c.value;
  }
}

TEST(IntegerField, TableOfValues) {
  EXPECT_EQ(integer(0, 2), " 0");
  EXPECT_EQ(integer(48, 2), "48");
  EXPECT_EQ(integer(48, 3), " 48");
  EXPECT_EQ(integer(-5, 3), " -5");
  EXPECT_EQ(integer(100, 2), "**");
  EXPECT_EQ(integer(-100, 3), "***");
  EXPECT_EQ(integer(std::numeric_limits<std::int64_t>::min(), 20), "-9223372036854775808");
}

TEST(LineBuffer, FieldsCarryTheirLeadingBlank) {
  LineBuffer line;
  line.appendInteger(0, 2);
  line.appendFixed(0.25F, 16, 7);
  line.appendFixed(-0.5F, 16, 7);
  line.endLine();
  // 0.2500000 ends in column 20 and -0.5000000 in column 37.
  EXPECT_EQ(line.view(), "  0        0.2500000       -0.5000000\r\n");
  EXPECT_EQ(line.view().size(), 37U + 2U);
}

}  // namespace
}  // namespace solbound
