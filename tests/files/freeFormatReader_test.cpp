#include "files/freeFormatReader.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/complex.hpp"
#include "common/runFailure.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

/// Runs reads of `counts[k]` reals each and returns all values, or the failure message.
std::string readAll(const std::string& text, std::vector<std::size_t> counts) {
  FreeFormatReader reader("X.TXT", text);
  std::string out;
  try {
    // Each pass goes on from where the last read stopped, so {1, 1} and {2} are different cases
    // for the same text.
    for (const std::size_t n : counts) {
      std::vector<float> values(n);
      reader.readReals(values, "the values");
      // std::to_string writes six decimals, so 2e-3 shows as 0.002000; anything below half of 1e-6
      // would show as zero, which is why exact rounding is tested on bits further down.
      for (const float v : values) out += std::to_string(v) + " ";
      out += "|";
    }
  } catch (const InputFailure& failure) {
    // Values from earlier reads are dropped: "1\nabc\n" with {1, 1} reads the 1 and still returns
    // the message alone.
    return failure.what();
  }
  return out;
}

TEST(FreeFormatReader, SeparatorsLinesAndContinuations) {
  struct Case {
    const char* text;
    std::vector<std::size_t> counts;
    const char* expected;
  };
  const Case cases[] = {
      {"1 2 3\n", {3}, "1.000000 2.000000 3.000000 |"},
      {"1\t2,3 , 4\r\n", {4}, "1.000000 2.000000 3.000000 4.000000 |"},
      {"1 2\n\n   \t\n3\n", {3}, "1.000000 2.000000 3.000000 |"},  // continues on later lines
      {"1 2 3 extra\n4\n", {1, 1}, "1.000000 |4.000000 |"},        // rest of a line skipped
      {"1\r\n\r\n2\r\n", {1, 1}, "1.000000 |2.000000 |"},          // blank lines skipped
      {"-3.5 .5 5. 1.0E+06 2e-3 +7\n",
       {6},
       "-3.500000 0.500000 5.000000 1000000.000000 0.002000 7.000000 |"},
      {"1 2", {2}, "1.000000 2.000000 |"},  // last line without a line feed
  };
  for (const Case& c : cases) EXPECT_EQ(readAll(c.text, c.counts), c.expected) << c.text;
}

TEST(FreeFormatReader, FailuresNameLineExpectationAndFinding) {
  struct Case {
    const char* text;
    std::vector<std::size_t> counts;
    const char* expected;
  };
  // A faulty token puts its line number right after the file name. Running out of text names the
  // line reached and the values already obtained instead, and an empty text has neither.
  const Case cases[] = {
      {"", {1}, "X.TXT: expected the values (1 value), found the end of the file"},
      {"1 2\n",
       {3},
       "X.TXT: expected the values (3 values), found the end of the file after line 1 and 2 of "
       "them"},
      {"1\nabc\n", {1, 1}, "X.TXT line 2: expected a number for the values, found \"abc\""},
      {"1.2.3", {1}, "X.TXT line 1: expected a number for the values, found \"1.2.3\""},
      {"1e\n", {1}, "X.TXT line 1: expected a number for the values, found \"1e\""},
      {"inf\n", {1}, "X.TXT line 1: expected a number for the values, found \"inf\""},
      {"3*1.0\n", {1}, "X.TXT line 1: expected a number for the values, found \"3*1.0\""},
      {"1,,2\n",
       {2},
       "X.TXT line 1: expected a number for the values, found an empty value between two commas"},
      {"\x01\xff\n", {1}, "X.TXT line 1: expected a number for the values, found \"\\x01\\xFF\""},
  };
  for (const Case& c : cases) EXPECT_EQ(readAll(c.text, c.counts), c.expected) << c.text;
}

TEST(FreeFormatReader, RealsAreRoundedFromTheTextItself) {
  // 1.00000005960464477539 lies exactly between 1 and the next float; the text just above it
  // must round up, which a detour through double (1.0000000596046448) would not decide right.
  FreeFormatReader reader("X.TXT", "1.000000059604644775390625000001 1e39 -1e39 1e-50\n");
  std::array<float, 4> v{};
  reader.readReals(v, "the values");
  EXPECT_EQ(test::bitsOf(v[0]), 0x3F800001U);
  EXPECT_EQ(v[1], std::numeric_limits<float>::infinity());
  EXPECT_EQ(v[2], -std::numeric_limits<float>::infinity());
  EXPECT_EQ(v[3], 0.0F);

  // The doubles of the same text: 1e39 is one, 1e-50 is not 0; a token longer than the shortened
  // form keeps its double within a unit in its last place.
  const std::string text = "1e39 1e-50 -12.345 0." + std::string(300, '3') + "\n";
  FreeFormatReader again("X.TXT", text);
  std::array<double, 4> d{};
  again.readReals(v, d, "the values");
  EXPECT_EQ(d[0], 1e39);
  EXPECT_EQ(d[1], 1e-50);
  EXPECT_EQ(d[2], -12.345);
  EXPECT_EQ(test::bitsOf(v[2]), test::bitsOf(-12.345F));
  EXPECT_NEAR(d[3], 1.0 / 3.0, 0x1p-54);
}

/// A valid real token: up to nine digits, the point anywhere or absent, a sign or none, and
/// mostly an exponent of one or two digits with a sign or none.
std::string randomRealToken(std::mt19937_64& random) {
  const auto digits = [&](std::size_t n) {
    std::string text;
    for (std::size_t k = 0; k < n; ++k) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  std::string token;
  const auto sign = random() % 3;
  if (sign > 0) token += sign == 1 ? '-' : '+';
  std::string mantissa = digits(1 + random() % 9);
  const std::size_t point = random() % (mantissa.size() + 2);
  if (point <= mantissa.size()) mantissa.insert(point, 1, '.');
  token += mantissa;
  if (random() % 3 > 0) {
    token += random() % 2 == 0 ? 'E' : 'e';
    const auto exponentSign = random() % 3;
    if (exponentSign > 0) token += exponentSign == 1 ? '-' : '+';
    token += digits(1 + random() % 2);
  }
  return token;
}

/// Reads the tokens, one a line, and compares each value with strtof's float, bit for bit, and
/// every second one's double with strtod's (the float must not depend on the double asked for).
void expectStrtofsFloats(const std::vector<std::string>& tokens) {
  std::string text;
  for (const std::string& t : tokens) text += t + "\n";
  FreeFormatReader reader("X.TXT", text);
  std::array<float, 1> value{};
  std::array<double, 1> decimal{};
  bool withDouble = false;
  for (const std::string& t : tokens) {
    withDouble = !withDouble;
    if (withDouble) {
      reader.readReals(value, decimal, "the value");
      ASSERT_EQ(std::bit_cast<std::uint64_t>(decimal[0]),
                std::bit_cast<std::uint64_t>(std::strtod(t.c_str(), nullptr)))
          << t;
    } else {
      reader.readReals(value, "the value");
    }
    ASSERT_EQ(test::bitsOf(value[0]), test::bitsOf(std::strtof(t.c_str(), nullptr))) << t;
  }
}

// Every real read is the float strtof gives for its text, bit for bit: tokens of the reading
// files' shape and of every other (leading zeros, signed zeros, exponents of any sign), and the
// edges where the conversion changes its way: 2^24 and 2^24 + 1 as digits, powers of ten 10^10
// and 10^11 either way.
TEST(FreeFormatReader, RealsAreStrtofsFloatsOnMillionsOfTokens) {
  expectStrtofsFloats({"16777216", "16777217", "-16777216E+10", "1677721.7", "0", "-0", "-0.0E-11",
                       ".5", "5.", "1E10", "1E11", "1e-10", "1e-11", "9999999e-10",
                       "0000000000000000000001e-5"});
  std::mt19937_64 random(4242U);
  std::vector<std::string> tokens;
  for (int i = 0; i < 2'000'000; ++i) {
    tokens.push_back(randomRealToken(random));
    if (tokens.size() == 4096) {
      expectStrtofsFloats(tokens);
      tokens.clear();
    }
  }
  expectStrtofsFloats(tokens);
}

TEST(FreeFormatReader, Integers) {
  FreeFormatReader reader("INPUT.TXT", "+0042\n-1 9\n2147483648\n1.0\n");
  std::array<std::int32_t, 1> v{};
  reader.readIntegers(v, "the mode");
  EXPECT_EQ(v[0], 42);
  reader.readIntegers(v, "the mode");
  EXPECT_EQ(v[0], -1);
  EXPECT_THROW(reader.readIntegers(v, "the count"), InputFailure);  // beyond 32 bits
  try {
    reader.readIntegers(v, "the count");
    FAIL();
  } catch (const InputFailure& failure) {
    EXPECT_STREQ(failure.what(),
                 "INPUT.TXT line 4: expected an integer for the count, found \"1.0\"");
  }
}

TEST(FreeFormatReader, VeryLongTokensAndMissingFile) {
  const std::string longLine(1 << 20, '7');
  const std::string text = longLine + " 1 0." + std::string(1 << 20, '0') + "25" +
                           // exactly halfway between 1 and the next float, then a last 1 far out
                           " 1.000000059604644775390625" + std::string(300, '0') + "1" + " -0.000" +
                           longLine + "E-40 1e99999999999999999999 " + std::string(100, '0') +
                           "3.5e-99999999999999999999\n";
  FreeFormatReader reader("X.TXT", text);
  std::array<float, 7> v{};
  reader.readReals(v, "the values");
  EXPECT_EQ(v[0], std::numeric_limits<float>::infinity());
  EXPECT_EQ(v[1], 1.0F);
  EXPECT_EQ(v[2], 0.0F);  // 0.25 * 10^-(2^20) underflows
  EXPECT_EQ(test::bitsOf(v[3]), 0x3F800001U);
  EXPECT_EQ(v[4], -rnd(0.777777777777e-43));
  EXPECT_EQ(v[5], std::numeric_limits<float>::infinity());
  EXPECT_EQ(v[6], 0.0F);

  const test::ScopedRunDir dir;
  try {
    FreeFormatReader missing(dir.folder().fd(), "NOPE.TXT");
    FAIL();
  } catch (const InputFailure& failure) {
    EXPECT_STREQ(failure.what(), "NOPE.TXT: cannot be read: No such file or directory");
  }
}

}  // namespace
}  // namespace solbound
