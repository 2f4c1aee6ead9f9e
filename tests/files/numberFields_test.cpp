#include "files/numberFields.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace solbound {
namespace {

std::string fixed(float value, int width, int decimals,
                  DecimalRounding rounding = DecimalRounding::kNearest) {
  std::string out(static_cast<std::size_t>(width), '?');
  formatFixed(value, width, decimals, out.data(), rounding);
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

// Whole numbers from 2^40 on are worked out in wider steps; every digit is written where the
// field has room for it.
TEST(FixedField, LargeWholeNumbers) {
  struct Case {
    float value;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {0x1p40F, 16, 2, "1099511627776.00"},
      {-0x1.fffffep40F, 17, 1, " -2199023124480.0"},
      {0x1p41F, 23, 2, "       2199023255552.00"},
      {0x1p61F, 23, 2, " 2305843009213693952.00"},
      {0x1p64F, 23, 2, "18446744073709551616.00"},
      {0x1p64F, 22, 2, "**********************"},
      {1e30F, 40, 1, "       1000000015047466219876688855040.0"},
      {1e38F, 40, 1, "99999996802856924650656260769173209088.0"},
      {-1e38F, 40, 1, "****************************************"},
      {std::numeric_limits<float>::max(), 40, 1, "****************************************"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixed(c.value, c.width, c.decimals), c.text) << c.value;
  }
}

/// F(width.decimals) worked out independently: the exact decimal expansion of the float
/// (printf gives every digit of it), rounded at `decimals` with ties away from zero by hand.
std::string expectedFixed(float value, int width, int decimals) {
  std::string text;
  if (std::isnan(value)) {
    text = "NaN";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-Inf" : "Inf";
  } else {
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.160f", std::fabs(double(value)));
    std::string digits(exact);
    const std::size_t point = digits.find('.');
    digits.erase(point, 1);  // whole digits, then 160 decimals
    const std::size_t keep = point + static_cast<std::size_t>(decimals);
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      std::size_t i = digits.size();
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i == 0) {
        digits.insert(digits.begin(), '1');
      } else {
        ++digits[i - 1];
      }
    }
    const std::size_t whole = digits.size() - static_cast<std::size_t>(decimals);
    std::string start = digits.substr(0, whole);
    while (start.size() > 1 && start[0] == '0') start.erase(0, 1);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    text = (std::signbit(value) && !zero ? "-" : "") + start + "." + digits.substr(whole);
  }
  const auto w = static_cast<std::size_t>(width);
  return text.size() > w ? std::string(w, '*') : std::string(w - text.size(), ' ') + text;
}

// Floats of every exponent, floats next to the ties and the rounding steps of every number of
// decimals, in the widths of the result files and wider.
TEST(FixedField, MatchesTheExactExpansionOnAMillionValues) {
  std::mt19937_64 random(2718U);
  const int widths[] = {7, 16, 23, 40};
  long checked = 0;
  long mismatches = 0;
  std::string shown;
  auto check = [&](float value, int width, int decimals) {
    ++checked;
    const std::string got = fixed(value, width, decimals);
    const std::string want = expectedFixed(value, width, decimals);
    if (got != want && mismatches++ < 5) {
      shown += "\n  " + std::to_string(value) + " F" + std::to_string(width) + "." +
               std::to_string(decimals) + ": got '" + got + "', want '" + want + "'";
    }
  };
  for (int i = 0; i < 600'000; ++i) {
    const auto bits = static_cast<std::uint32_t>(random());
    const int decimals = 1 + static_cast<int>(random() % 9);
    check(std::bit_cast<float>(bits), widths[random() % 4], decimals);
  }
  for (int i = 0; i < 400'000; ++i) {
    // Next to k / 10^d and (k + 1/2) / 10^d, where the written digits change.
    const int decimals = 1 + static_cast<int>(random() % 9);
    const double step = std::pow(10.0, -decimals);
    const double k =
        std::floor(std::ldexp(double(random() >> 11), -53) * std::pow(10.0, 1 + random() % 9));
    const float near = static_cast<float>((k + (random() % 2 == 0 ? 0.5 : 0.0)) * step);
    std::uint32_t bits =
        std::bit_cast<std::uint32_t>(near) + static_cast<std::uint32_t>(random() % 5) - 2U;
    if (random() % 2 == 0) bits |= 0x80000000U;
    check(std::bit_cast<float>(bits), widths[random() % 4], decimals);
  }
  EXPECT_EQ(mismatches, 0) << "of " << checked << shown;
}

// The quick path of the fields with seven decimals, nearly every field written: every exponent
// up to 2^24 and the subnormals, the ties and digit steps of the seventh decimal for one to seven
// digits before the point, the steps to two digits (9.99999995) and to a text wider than its
// field, zeros of both signs, in every width from 9 (too narrow for it: the general path) to 40.
TEST(FixedField, SevenDecimalsMatchTheExactExpansion) {
  std::mt19937_64 random(1618U);
  long checked = 0;
  long mismatches = 0;
  std::string shown;
  auto check = [&](float value) {
    const int width = 9 + static_cast<int>(random() % 32);
    ++checked;
    const std::string got = fixed(value, width, 7);
    const std::string want = expectedFixed(value, width, 7);
    if (got != want && mismatches++ < 5) {
      shown += "\n  " + std::to_string(value) + " F" + std::to_string(width) + ".7: got '" + got +
               "', want '" + want + "'";
    }
  };
  for (const float v : {0.0F, -0.0F, 4.9999997e-8F, 5e-8F, -5e-8F, 9.99999995F, 9.9999990F,
                        -9.99999995F, 15.999999F, 16.0F, std::numeric_limits<float>::denorm_min(),
                        99999.99F, 999999.9F, -999999.9F, 8388607.5F, 8388608.0F}) {
    check(v);
  }
  for (int i = 0; i < 500'000; ++i) {
    // Exponent fields 0 to 151, any fraction and sign.
    const auto exponentField = static_cast<std::uint32_t>(random() % 152);
    const auto bits = (exponentField << 23) | static_cast<std::uint32_t>(random() & 0x807FFFFFU);
    check(std::bit_cast<float>(bits));
  }
  for (int i = 0; i < 500'000; ++i) {
    // Next to k / 10^7 and (k + 1/2) / 10^7 below 10^(1 + j), j = 0..6.
    const double k = std::floor(std::ldexp(double(random() >> 11), -53) * 1e8 *
                                std::pow(10.0, static_cast<double>(random() % 7)));
    const auto near = static_cast<float>((k + (random() % 2 == 0 ? 0.5 : 0.0)) * 1e-7);
    std::uint32_t bits =
        std::bit_cast<std::uint32_t>(near) + static_cast<std::uint32_t>(random() % 5) - 2U;
    if (random() % 2 == 0) bits |= 0x80000000U;
    check(std::bit_cast<float>(bits));
  }
  EXPECT_EQ(mismatches, 0) << "of " << checked << shown;
}

// A bound rounded outward: down for a lower, up for an upper bound, decided on the exact value.
TEST(FixedField, DirectedRoundingAtTheLastDecimal) {
  struct Case {
    float value;
    const char* down;
    const char* up;
  };
  const Case cases[] = {
      {0.5F, "0.5000000", "0.5000000"},  // exactly on a decimal: both ways the same
      {-2.25F, "-2.2500000", "-2.2500000"},
      {12345678.0F, "12345678.0000000", "12345678.0000000"},
      {0.1F, "0.1000000", "0.1000001"},  // 0.100000001490116...: just above a decimal
      {-0.1F, "-0.1000001", "-0.1000000"},
      {0.7F, "0.6999999", "0.7000000"},  // 0.699999988079071...: just below a decimal
      {-0.7F, "-0.7000000", "-0.6999999"},
      {0.99999994F, "0.9999999", "1.0000000"},  // the carry into the whole part
      {-0.99999994F, "-1.0000000", "-0.9999999"},
      {0.0F, "0.0000000", "0.0000000"},  // a magnitude's lower bound of 0 stays 0
      {-0.0F, "0.0000000", "0.0000000"},
      {1e-30F, "0.0000000", "0.0000001"},    // far below the last decimal
      {-1e-30F, "-0.0000001", "0.0000000"},  // no sign on a text of 0
      {std::numeric_limits<float>::denorm_min(), "0.0000000", "0.0000001"},
      {6.2831855F, "6.2831854", "6.2831855"},  // the full turn's 2 pi, 6.28318548...
      {3.1415927F, "3.1415927", "3.1415928"},  // pi, 3.14159274...
      {-3.1415927F, "-3.1415928", "-3.1415927"},
      {-6.2831855F, "-6.2831855", "-6.2831854"},
      {std::nanf(""), "NaN", "NaN"},
  };
  const auto field = [](const char* text) {
    return std::string(16 - std::string(text).size(), ' ') + text;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixed(c.value, 16, 7, DecimalRounding::kDown), field(c.down)) << c.value;
    EXPECT_EQ(fixed(c.value, 16, 7, DecimalRounding::kUp), field(c.up)) << c.value;
  }
  // A text that grows by the step no longer fits.
  EXPECT_EQ(fixed(99999.99F, 8, 2), "99999.99");  // 99999.9921875
  EXPECT_EQ(fixed(99999.99F, 8, 2, DecimalRounding::kUp), "********");
  EXPECT_EQ(fixed(-99999.99F, 9, 2, DecimalRounding::kDown), "*********");
}

// On random floats of every exponent and next to the decimal steps: the text rounded down is not
// above the value, the one rounded up not below, they lie one step apart at most, and the text
// to nearest is one of them. (A text of at most nine decimals read back in long double compares
// with a float as its exact value does: where they differ they differ by far more than its
// precision.)
TEST(FixedField, DirectedTextsEncloseTheValueOnAMillionValues) {
  std::mt19937_64 random(3141U);
  long failures = 0;
  std::string shown;
  auto check = [&](float value, int decimals) {
    if (!std::isfinite(value) || std::fabs(value) > 1e25F) return;
    const std::string down = fixed(value, 40, decimals, DecimalRounding::kDown);
    const std::string up = fixed(value, 40, decimals, DecimalRounding::kUp);
    const std::string nearest = fixed(value, 40, decimals);
    const long double low = std::strtold(down.c_str(), nullptr);
    const long double high = std::strtold(up.c_str(), nullptr);
    const long double step = std::pow(10.0L, -decimals);
    const bool holds = low <= value && value <= high && high - low < 1.5L * step &&
                       (nearest == down || nearest == up);
    if (!holds && failures++ < 5) shown += "\n  " + down + " " + up + " " + nearest;
  };
  for (int i = 0; i < 500'000; ++i) {
    check(std::bit_cast<float>(static_cast<std::uint32_t>(random())),
          1 + static_cast<int>(random() % 9));
  }
  for (int i = 0; i < 500'000; ++i) {
    const int decimals = 1 + static_cast<int>(random() % 9);
    const double k =
        std::floor(std::ldexp(double(random() >> 11), -53) * std::pow(10.0, 1 + random() % 9));
    const auto near = static_cast<float>(k * std::pow(10.0, -decimals));
    std::uint32_t bits =
        std::bit_cast<std::uint32_t>(near) + static_cast<std::uint32_t>(random() % 5) - 2U;
    if (random() % 2 == 0) bits |= 0x80000000U;
    check(std::bit_cast<float>(bits), decimals);
  }
  EXPECT_EQ(failures, 0) << shown;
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

TEST(IntegerField, MatchesTheStandardTextOnRandomValues) {
  std::mt19937_64 random(31U);
  for (int i = 0; i < 100'000; ++i) {
    const auto value = static_cast<std::int64_t>(random()) >> (random() % 64);
    const int width = 1 + static_cast<int>(random() % 22);
    const std::string text = std::to_string(value);
    const auto w = static_cast<std::size_t>(width);
    const std::string want =
        text.size() > w ? std::string(w, '*') : std::string(w - text.size(), ' ') + text;
    ASSERT_EQ(integer(value, width), want) << value;
  }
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

// The line's fields, the F(16.7) to nearest of nearly every result line by its own path among
// them, are the fields formatFixed writes, whatever stood in the line's storage before.
TEST(LineBuffer, FixedFieldsAreTheFieldsOfFormatFixed) {
  const float values[] = {0.25F, -0.5F, -0.0F, 12.345678F, 9.99999995F, 1e30F, std::nanf("")};
  const DecimalRounding roundings[] = {DecimalRounding::kNearest, DecimalRounding::kDown,
                                       DecimalRounding::kUp};
  for (const float value : values) {
    for (const int width : {7, 16, 23}) {
      for (const int decimals : {2, 7}) {
        for (const DecimalRounding rounding : roundings) {
          LineBuffer line;
          line.appendInteger(-1234567, 20);  // leaves digits where the next field's blanks go
          line.appendFixed(value, width, decimals, rounding);
          line.endLine();
          std::string expected = " ";
          expected += integer(-1234567, 20);
          expected += ' ';
          expected += fixed(value, width, decimals, rounding);
          expected += "\r\n";
          ASSERT_EQ(line.view(), expected) << value << " F" << width << "." << decimals;
        }
      }
    }
  }
}

// The line's quick path for small numbers writes what the field alone does, whatever stood in
// the line's storage before: every value from -5 to 120 in widths 1 to 9, after a long field.
TEST(LineBuffer, IntegerFieldsAreTheFieldsOfFormatInteger) {
  for (int width = 1; width <= 9; ++width) {
    for (std::int64_t value = -5; value <= 120; ++value) {
      LineBuffer line;
      line.appendInteger(-1234567, 20);  // leaves digits where the next field's blanks go
      line.appendInteger(value, width);
      line.endLine();
      std::string expected = " ";
      expected += integer(-1234567, 20);
      expected += ' ';
      expected += integer(value, width);
      expected += "\r\n";
      ASSERT_EQ(line.view(), expected) << value << " I" << width;
    }
  }
}

}  // namespace
}  // namespace solbound
