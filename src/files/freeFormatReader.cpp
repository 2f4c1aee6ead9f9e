#include "files/freeFormatReader.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/runFailure.hpp"
#include "files/wholeFile.hpp"

namespace solbound {
namespace {

// CR counts as a blank, so the CR of a CR LF ending never becomes part of the last token.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::size_t digitsAt(std::string_view t, std::size_t i) {
  std::size_t n = 0;
  while (i + n < t.size() && t[i + n] >= '0' && t[i + n] <= '9') ++n;
  return n;
}

// Checks the spelling only: a sign alone fails because n is 0, and the range is left to
// integerValue().
bool isInteger(std::string_view t) {
  std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
  const std::size_t n = digitsAt(t, i);
  return n > 0 && i + n == t.size();
}

bool isReal(std::string_view t) {
  std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
  const std::size_t whole = digitsAt(t, i);
  i += whole;
  std::size_t fraction = 0;
  if (i < t.size() && t[i] == '.') {
    fraction = digitsAt(t, i + 1);
    i += 1 + fraction;
  }
  // One side of the point may be empty, as in "5." or ".5", but not both: "." and "+" fail here.
  if (whole + fraction == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t exponent = digitsAt(t, i);
    if (exponent == 0) return false;
    i += exponent;
  }
  return i == t.size();
}

/// A long real token rewritten as 0.DDD...e+E with at most kKeptDigits significant digits and a
/// sticky 1 after them when a non-zero digit was dropped. The nearest float stays the same: a
/// point halfway between two floats has far fewer significant digits. Keeps strtof's work (and
/// its stack use) small for tokens of any length.
constexpr std::size_t kKeptDigits = 200;

/// The exponent written after the mantissa, which ends at token[i] ('e' or 'E', or the end of
/// the token: 0), saturated far beyond the float range.
long long writtenExponent(std::string_view token, std::size_t i) {
  if (i >= token.size()) return 0;
  ++i;
  const bool negative = token[i] == '-';
  if (token[i] == '+' || token[i] == '-') ++i;
  long long e = 0;
  for (; i < token.size(); ++i) e = std::min(e * 10 + (token[i] - '0'), 1000000LL);
  return negative ? -e : e;
}

std::string_view shortenedReal(std::string_view token, std::array<char, 256>& out) {
  std::size_t n = 0;
  std::size_t i = 0;
  if (token[i] == '+' || token[i] == '-') out[n++] = token[i++];
  out[n++] = '0';
  out[n++] = '.';
  long long exponent = 0;    // decimal exponent of 0.DDD
  bool significant = false;  // a non-zero digit has been seen
  bool inFraction = false;
  std::size_t kept = 0;
  bool sticky = false;
  for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
    const char c = token[i];
    if (c == '.') {
      inFraction = true;
      continue;
    }
    if (!significant && c == '0') {
      if (inFraction) --exponent;
      continue;
    }
    significant = true;
    if (!inFraction) ++exponent;
    if (kept < kKeptDigits) {
      out[n++] = c;
      ++kept;
    } else if (c != '0') {
      sticky = true;
    }
  }
  if (!significant) out[n++] = '0';
  if (sticky) out[n++] = '1';
  exponent = std::clamp(exponent + writtenExponent(token, i), -1000000LL, 1000000LL);
  const int written = std::snprintf(out.data() + n, out.size() - n, "e%lld", exponent);
  return {out.data(), n + static_cast<std::size_t>(written)};
}

/// Powers of ten that are floats exactly (and so doubles).
constexpr float kExactPowersOfTen[] = {1e0F, 1e1F, 1e2F, 1e3F, 1e4F, 1e5F,
                                       1e6F, 1e7F, 1e8F, 1e9F, 1e10F};

/// A real token's value as the nearest float and the nearest double.
struct RealValue {
  float single = 0.0F;
  double decimal = 0.0;
};

/// The nearest float and double to a valid real token whose digits, the point left out, form an
/// integer m of at most 2^24 and whose value is m 10^p with |p| <= 10: m and 10^|p| are floats
/// (and doubles) exactly, so the one product or quotient m 10^p, rounded once to nearest, is the
/// nearest float (double) to the decimal text, what strtof (strtod) gives; a zero keeps its
/// sign. False for any other token, which then goes to strtof and strtod. The reading files'
/// values (at most five significant digits, exponents of one digit) all take this path.
bool quickTextToReal(std::string_view token, RealValue& out) {
  constexpr std::uint32_t kLargestExact = 1U << 24;
  std::size_t i = 0;
  const bool negative = token[0] == '-';
  if (token[0] == '+' || token[0] == '-') i = 1;
  std::uint32_t m = 0;
  int power = 0;
  bool inFraction = false;
  for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
    if (token[i] == '.') {
      inFraction = true;
      continue;
    }
    m = m * 10 + static_cast<std::uint32_t>(token[i] - '0');
    if (m > kLargestExact) return false;
    power -= inFraction ? 1 : 0;
  }
  const long long exponent = power + writtenExponent(token, i);
  if (exponent < -10 || exponent > 10) return false;
  power = static_cast<int>(exponent);
  const auto whole = static_cast<float>(m);
  const float scale = kExactPowersOfTen[power >= 0 ? power : -power];
  const float single = power >= 0 ? whole * scale : whole / scale;
  const double decimal = power >= 0 ? double(whole) * double(scale) : double(whole) / double(scale);
  out = {negative ? -single : single, negative ? -decimal : decimal};
  return true;
}

/// The nearest float and a double within one unit in its last place of the decimal text of a
/// valid real token (strtof and strtod round correctly from the text, or from its shortened
/// form, which is within 10^-199 of it; beyond the range they give infinity).
RealValue textToReal(std::string_view token) {
  std::array<char, 256> local{};
  if (token.size() >= 64) token = shortenedReal(token, local);
  if (token.data() != local.data()) {
    std::memcpy(local.data(), token.data(), token.size());
  }
  local[token.size()] = '\0';
  return {std::strtof(local.data(), nullptr), std::strtod(local.data(), nullptr)};
}

}  // namespace

FreeFormatReader::FreeFormatReader(int dirFd, const char* fileName) : fileName_(fileName) {
  std::string reason;
  errno = 0;
  if (!readWholeFile(dirFd, fileName, ownedText_, reason)) {
    raiseUnreadableInput(fileName, reason, errno);
  }
  text_ = ownedText_;
}

FreeFormatReader::FreeFormatReader(const char* fileName, std::string_view text)
    : fileName_(fileName), text_(text) {}

// Returns false at the end of the text without touching the line number, so failEndOfFile() can
// name the last line. A final LF opens no extra line: "7\n" gives one line.
bool FreeFormatReader::startNextLine() {
  if (nextLine_ >= text_.size()) return false;
  lineStart_ = nextLine_;
  const std::size_t lf = text_.find('\n', lineStart_);
  lineEnd_ = lf == std::string::npos ? text_.size() : lf;
  nextLine_ = lf == std::string::npos ? text_.size() : lf + 1;
  ++lineNumber_;
  return true;
}

// The description is kept as a view for the failure messages, so its text must live through the
// read.
void FreeFormatReader::readIntegers(std::span<std::int32_t> values, std::string_view what,
                                    int point) {
  what_ = what;
  point_ = point;
  read(Kind::kInteger, values, {});
}

void FreeFormatReader::readReals(std::span<float> values, std::string_view what, int point) {
  what_ = what;
  point_ = point;
  decimals_ = {};
  read(Kind::kReal, {}, values);
}

void FreeFormatReader::readReals(std::span<float> values, std::span<double> decimals,
                                 std::string_view what, int point) {
  what_ = what;
  point_ = point;
  decimals_ = decimals.first(values.size());
  read(Kind::kReal, {}, values);
  decimals_ = {};
}

std::int32_t FreeFormatReader::integerValue(std::string_view token) const {
  if (!isInteger(token)) failValue(Kind::kInteger, quoted(token));
  // from_chars accepts a minus but no plus.
  const std::string_view digits = token[0] == '+' ? token.substr(1) : token;
  std::int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || ptr != digits.data() + digits.size()) {
    fail("an integer within -2147483648..2147483647", quoted(token));
  }
  return value;
}

float FreeFormatReader::realValue(std::string_view token, std::size_t index) const {
  if (!isReal(token)) failValue(Kind::kReal, quoted(token));
  RealValue value;
  if (!quickTextToReal(token, value)) value = textToReal(token);
  if (index < decimals_.size()) decimals_[index] = value.decimal;
  return value.single;
}

void FreeFormatReader::read(Kind kind, std::span<std::int32_t> integers, std::span<float> reals) {
  const std::size_t wanted = kind == Kind::kInteger ? integers.size() : reals.size();
  std::size_t taken = 0;
  while (taken < wanted) {
    if (!startNextLine()) failEndOfFile(wanted, taken);
    taken = takeFromLine(kind, integers, reals, taken, wanted);
  }
}

std::size_t FreeFormatReader::takeFromLine(Kind kind, std::span<std::int32_t> integers,
                                           std::span<float> reals, std::size_t taken,
                                           std::size_t wanted) {
  std::size_t pos = lineStart_;
  bool afterComma = false;
  while (taken < wanted) {
    while (pos < lineEnd_ && isBlank(text_[pos])) ++pos;
    if (pos < lineEnd_ && text_[pos] == ',') {
      if (afterComma) failValue(kind, "an empty value between two commas");
      afterComma = true;
      ++pos;
      continue;
    }
    if (pos >= lineEnd_) break;
    std::size_t end = pos;
    while (end < lineEnd_ && !isBlank(text_[end]) && text_[end] != ',') ++end;
    const std::string_view token(text_.data() + pos, end - pos);
    if (kind == Kind::kInteger) {
      integers[taken] = integerValue(token);
    } else {
      reals[taken] = realValue(token, taken);
    }
    ++taken;
    afterComma = false;
    pos = end;
  }
  return taken;
}

void FreeFormatReader::failEndOfFile(std::size_t wanted, std::size_t taken) const {
  std::string message = fileName_;
  message += ": expected ";
  message += what_;
  if (point_ > 0) message += " of point " + std::to_string(point_);
  message += " (" + std::to_string(wanted) + (wanted == 1 ? " value)" : " values)");
  message += ", found the end of the file";
  if (lineNumber_ > 0) message += " after line " + std::to_string(lineNumber_);
  if (taken > 0) message += " and " + std::to_string(taken) + " of them";
  throw InputFailure(message);
}

void FreeFormatReader::failValue(Kind kind, std::string_view found) const {
  std::string expected = kind == Kind::kInteger ? "an integer" : "a number";
  expected += " for ";
  expected += what_;
  if (point_ > 0) expected += " of point " + std::to_string(point_);
  fail(expected, found);
}

void FreeFormatReader::fail(std::string_view expected, std::string_view found) const {
  std::string message = fileName_;
  if (lineNumber_ > 0) message += " line " + std::to_string(lineNumber_);
  message += ": expected ";
  message += expected;
  message += ", found ";
  message += found;
  throw InputFailure(message);
}

}  // namespace solbound
