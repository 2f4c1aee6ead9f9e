#include "files/numberFields.hpp"

#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>

namespace solbound {
namespace {

constexpr std::uint64_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

// "00", "01", ..., "99": two digits at a time.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

/// A field's text, written backwards from the end of a buffer whose last 40 characters start
/// as blanks, so that a field is its last `width` characters.
class FieldText {
 public:
  FieldText() { std::memset(chars_ + kRoom - kMaxWidth, ' ', kMaxWidth); }
  char* end() { return chars_ + kRoom; }
  /// The field: the text right-justified, or asterisks when it is wider than `width`.
  void finish(const char* start, int width, char* out) {
    const auto w = static_cast<std::size_t>(width);
    if (static_cast<std::size_t>(end() - start) > w) {
      std::memset(out, '*', w);
    } else if (w == 16) {
      std::memcpy(out, end() - 16, 16);  // the width of most fields, copied without a call
    } else {
      std::memcpy(out, end() - w, w);
    }
  }

 private:
  static constexpr std::size_t kMaxWidth = 40;
  static constexpr std::size_t kRoom = 64;  // up to 39 digits, the point, 9 decimals, a sign
  char chars_[kRoom];
};

void pairBefore(std::uint64_t pair, char*& end) {
  end -= 2;
  std::memcpy(end, kDigitPairs.data() + 2 * pair, 2);
}

/// Writes the decimal digits of `value` backwards from `end` and returns where they start.
char* digitsBefore(std::uint64_t value, char* end) {
  while (value >= 100) {
    const std::uint64_t rest = value / 100;
    pairBefore(value - 100 * rest, end);
    value = rest;
  }
  if (value >= 10) {
    pairBefore(value, end);
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

/// Writes the last `places` decimal digits of `value` backwards from `end`, takes them off
/// `value` and returns where they start.
char* placesBefore(std::uint64_t& value, int places, char* end) {
  for (; places >= 2; places -= 2) {
    const std::uint64_t rest = value / 100;
    pairBefore(value - 100 * rest, end);
    value = rest;
  }
  if (places == 1) {
    const std::uint64_t rest = value / 10;
    *--end = static_cast<char>('0' + (value - 10 * rest));
    value = rest;
  }
  return end;
}

/// The digits of the whole number mantissa 2^exponent (mantissa below 2^24, exponent up to 104,
/// so below 2^128), written backwards from `end`: four 32-bit limbs, each step dividing them by
/// ten with 64-bit remainders.
char* wholeDigitsBefore(std::uint32_t mantissa, int exponent, char* end) {
  std::uint32_t limbs[4] = {0, 0, 0, 0};  // most significant first
  const int low = 3 - exponent / 32;
  const std::uint64_t shifted = std::uint64_t{mantissa} << (exponent % 32);
  limbs[low] = static_cast<std::uint32_t>(shifted);
  if (low > 0) limbs[low - 1] = static_cast<std::uint32_t>(shifted >> 32);
  bool more = true;
  while (more) {
    std::uint64_t rest = 0;
    more = false;
    for (std::uint32_t& l : limbs) {
      const std::uint64_t current = (rest << 32) | l;
      l = static_cast<std::uint32_t>(current / 10);
      rest = current % 10;
      more = more || l != 0;
    }
    *--end = static_cast<char>('0' + rest);
  }
  return end;
}

/// Writes "d.ddddddd", the digits of `scaled` (below 10^8) with the point after the first, from
/// `out`: two at a time from the fixed-point fraction f = scaled ceil(2^52 / 10^6) / 2^52 of
/// scaled / 10^6. f exceeds the exact quotient by under 10^8 * 0.63 / 2^52 < 10^-6, and
/// 100^k scaled / 10^6 (k <= 3) is a multiple of 100^k / 10^6, so each floor of 100^k f is the
/// exact one; the products stay below 2^59.
void oneDigitAndSevenDecimals(std::uint64_t scaled, char* out) {
  std::uint64_t f = scaled * std::uint64_t{4503599628};
  constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
  const char* first = kDigitPairs.data() + 2 * (f >> 52);
  out[0] = first[0];
  out[1] = '.';
  out[2] = first[1];
  for (int k = 0; k < 3; ++k) {
    f = (f & kFraction) * 100;
    std::memcpy(out + 3 + 2 * k, kDigitPairs.data() + 2 * (f >> 52), 2);
  }
}

/// F(width.7) of scaled / 10^7 (scaled at least 10^8: two digits or more before the point) into
/// `out`, right-justified; false, with nothing written, when it is wider than the field (the
/// general path then writes the asterisks). Kept out of line: the fields of one digit before the
/// point, nearly all of them, then need no saved registers.
[[gnu::noinline]] bool severalDigitsSevenDecimals(std::uint64_t scaled, bool negative, int width,
                                                  char* out) {
  const std::uint64_t whole = scaled / 10000000;
  char wholeText[24];
  char* const end = wholeText + sizeof wholeText;
  const char* start = digitsBefore(whole, end);
  const auto wholeDigits = static_cast<std::size_t>(end - start);
  const std::size_t length = wholeDigits + 8 + (negative ? 1 : 0);
  if (length > static_cast<std::size_t>(width)) return false;
  const std::size_t blanks = static_cast<std::size_t>(width) - length;
  std::memset(out, ' ', blanks);
  char* p = out + blanks;
  if (negative) *p++ = '-';
  // The decimals as "0.ddddddd" ending the field, then the whole digits over its "0".
  oneDigitAndSevenDecimals(scaled - whole * 10000000, p + wholeDigits - 1);
  std::memcpy(p, start, wholeDigits);
  return true;
}

[[gnu::noinline]] void formatFixedInBuffer(float value, int width, int decimals,
                                           DecimalRounding rounding, char* out);

/// F(width.7) of a value of two whole digits or more (scaled = |value| 10^7 rounded, at least
/// 10^8), or by the general path when it is wider than the field.
[[gnu::noinline]] void severalDigitsOrGeneral(float value, std::uint64_t scaled, bool negative,
                                              int width, char* out) {
  if (!severalDigitsSevenDecimals(scaled, negative, width, out)) {
    formatFixedInBuffer(value, width, 7, DecimalRounding::kNearest, out);
  }
}

/// F(width.7) written straight into `out` for the values below 2^23 in fields of 10 characters
/// or more: nearly every field of the result files; any other value goes to the general path.
/// With exponent field E (0 for zeros and subnormals) the value is m 2^(E - 150), and for
/// E <= 149 the general path takes scaled = m 10^7 2^(E - 150) rounded, exact ties away from
/// zero (the product is below 2^48; a shift of 64 or more leaves 0), then writes the seven low
/// digits of scaled, the point, the digits of scaled / 10^7, a sign before a value that does not
/// round to zero, and right-justifies the text in a blank field: the same characters as here.
/// Below 10^8 (one digit before the point) the blanks go in 8-byte stores (those past the
/// blanks are overwritten by the text) and nothing is called, so that this path needs no saved
/// registers.
void formatSevenDecimals(float value, int width, char* out) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t exponentField = (bits >> 23) & 0xFFU;
  if (exponentField > 149 || width < 10) {
    return formatFixedInBuffer(value, width, 7, DecimalRounding::kNearest, out);
  }
  const std::uint32_t fraction = bits & 0x7FFFFFU;
  const std::uint32_t mantissa = exponentField == 0 ? fraction : (fraction | 0x800000U);
  const int shift = exponentField == 0 ? 149 : 150 - static_cast<int>(exponentField);
  std::uint64_t scaled = 0;
  if (shift < 64) {
    const std::uint64_t product = std::uint64_t{mantissa} * 10000000U;
    scaled = product >> shift;
    const std::uint64_t remainder = product - (scaled << shift);
    if (remainder >= (std::uint64_t{1} << (shift - 1))) ++scaled;
  }
  const bool negative = (bits >> 31) != 0;
  if (scaled >= 100000000) return severalDigitsOrGeneral(value, scaled, negative, width, out);
  const auto blanks = static_cast<std::size_t>(width - 9);
  for (std::size_t at = 0; at < blanks; at += 8) std::memcpy(out + at, "        ", 8);
  if (negative && scaled != 0) out[blanks - 1] = '-';
  oneDigitAndSevenDecimals(scaled, out + blanks);
}

}  // namespace

void formatFixed(float value, int width, int decimals, char* out, DecimalRounding rounding) {
  assert(decimals >= 1 && decimals <= 9 && width <= 40);
  if (rounding == DecimalRounding::kNearest && decimals == 7) {
    return formatSevenDecimals(value, width, out);
  }
  formatFixedInBuffer(value, width, decimals, rounding, out);
}

namespace {

/// |value| 10^decimals = product / 2^shift (shift >= 1) rounded to a whole number the way
/// `rounding` asks for a value of that sign.
std::uint64_t roundedScaled(std::uint64_t product, int shift, bool negative,
                            DecimalRounding rounding) {
  // Beyond a shift of 63 the whole part is 0 and the remainder all of the product (below 2^54,
  // so under half a unit).
  const std::uint64_t whole = shift < 64 ? product >> shift : 0;
  const std::uint64_t remainder = shift < 64 ? product - (whole << shift) : product;
  bool away = false;  // from zero
  switch (rounding) {
    case DecimalRounding::kNearest:
      away = shift < 64 && remainder >= (std::uint64_t{1} << (shift - 1));
      break;
    case DecimalRounding::kDown:
      away = negative && remainder != 0;
      break;
    case DecimalRounding::kUp:
      away = !negative && remainder != 0;
      break;
  }
  return away ? whole + 1 : whole;
}

/// The general path: the text built backwards in a blank buffer, then right-justified.
void formatFixedInBuffer(float value, int width, int decimals, DecimalRounding rounding,
                         char* out) {
  FieldText text;
  char* start = text.end();
  if (std::isnan(value)) {
    start -= 3;
    std::memcpy(start, "NaN", 3);
    return text.finish(start, width, out);
  }
  if (std::isinf(value)) {
    start -= 3;
    std::memcpy(start, "Inf", 3);
    if (value < 0) *--start = '-';
    return text.finish(start, width, out);
  }

  // value = mantissa * 2^exponent exactly.
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  const std::uint32_t exponentField = (bits >> 23) & 0xFFU;
  const std::uint32_t fraction = bits & 0x7FFFFFU;
  const std::uint32_t mantissa = exponentField == 0 ? fraction : (fraction | 0x800000U);
  const int exponent = exponentField == 0 ? -149 : static_cast<int>(exponentField) - 150;

  bool zero = false;
  if (exponent >= 0) {
    // A whole number (at least 2^23): its decimals are zeros.
    const auto places = static_cast<std::size_t>(decimals);
    start -= places;
    std::memset(start, '0', places);
    *--start = '.';
    start = exponent <= 40 ? digitsBefore(std::uint64_t{mantissa} << exponent, start)
                           : wholeDigitsBefore(mantissa, exponent, start);
  } else {
    // scaled = |value| * 10^decimals rounded to a whole number (the product is below 2^54).
    const std::uint64_t product = std::uint64_t{mantissa} * kPowersOfTen[decimals];
    std::uint64_t scaled = roundedScaled(product, -exponent, negative, rounding);
    zero = scaled == 0;
    start = placesBefore(scaled, decimals, start);
    *--start = '.';
    start = digitsBefore(scaled, start);
  }
  if (negative && !zero) *--start = '-';
  text.finish(start, width, out);
}

}  // namespace

void formatInteger(std::int64_t value, int width, char* out) {
  assert(width <= 40);
  if (value >= 0 && value < 100 && width >= 2) {
    // One or two digits: the row and vertex numbers of the per-point files.
    for (int i = 0; i < width - 2; ++i) out[i] = ' ';
    char* const last = out + width - 2;
    if (value < 10) {
      last[0] = ' ';
      last[1] = static_cast<char>('0' + value);
    } else {
      std::memcpy(last, kDigitPairs.data() + 2 * value, 2);
    }
    return;
  }
  FieldText text;
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t(-(value + 1)) + 1 : std::uint64_t(value);
  char* start = digitsBefore(magnitude, text.end());
  if (value < 0) *--start = '-';
  text.finish(start, width, out);
}

void LineBuffer::appendValueField(float value) {
  char* const out = chars_.data() + size_;
  size_ += 17;
  out[0] = ' ';
  formatSevenDecimals(value, 16, out + 1);
}

void LineBuffer::appendAnyFixed(float value, int width, int decimals, DecimalRounding rounding) {
  // The line's length is moved on before the field is written: the writes through `out` then
  // need not be followed by a reload of it.
  char* const out = chars_.data() + size_;
  size_ += static_cast<std::size_t>(width) + 1;
  out[0] = ' ';
  formatFixed(value, width, decimals, out + 1, rounding);
}

void LineBuffer::appendInteger(std::int64_t value, int width) {
  char* const out = chars_.data() + size_;
  if (value >= 0 && value < 100 && width >= 2 && width <= 7 && size_ + 8 <= chars_.size()) {
    // The row and vertex numbers of the per-point files: the leading blank and the field's
    // blanks in one store (the bytes past the field are not part of the line until written
    // again), then
    // the one or two digits, as formatInteger writes them.
    std::memcpy(out, "        ", 8);
    char* const last = out + width - 1;
    if (value < 10) {
      last[1] = static_cast<char>('0' + value);
    } else {
      std::memcpy(last, kDigitPairs.data() + 2 * value, 2);
    }
  } else {
    out[0] = ' ';
    formatInteger(value, width, out + 1);
  }
  size_ += static_cast<std::size_t>(width) + 1;
}

}  // namespace solbound
