#include "driver/numberFields.hpp"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>

namespace solbound {
namespace {

constexpr std::uint64_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

void asterisks(int width, char* out) {
  std::memset(out, '*', static_cast<std::size_t>(width));
}

/// Right-justifies `text` in `width` characters, or fills them with asterisks.
void justify(const char* text, std::size_t length, int width, char* out) {
  const auto w = static_cast<std::size_t>(width);
  if (length > w) return asterisks(width, out);
  std::memset(out, ' ', w - length);
  std::memcpy(out + (w - length), text, length);
}

/// Writes the decimal digits of `value` backwards from `end` and returns where they start.
char* digitsBefore(std::uint64_t value, char* end) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

/// Decimal digits of `value`, most significant first; returns their count.
std::size_t decimalDigits(std::uint64_t value, char* digits) {
  char reversed[24];
  char* const end = reversed + sizeof reversed;
  const char* const start = digitsBefore(value, end);
  const auto n = static_cast<std::size_t>(end - start);
  std::memcpy(digits, start, n);
  return n;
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

}  // namespace

void formatFixed(float value, int width, int decimals, char* out) {
  assert(decimals >= 1 && decimals <= 9 && width <= 40);
  if (std::isnan(value)) return justify("NaN", 3, width, out);
  if (std::isinf(value))
    return value < 0 ? justify("-Inf", 4, width, out) : justify("Inf", 3, width, out);

  // value = mantissa * 2^exponent exactly.
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  const std::uint32_t exponentField = (bits >> 23) & 0xFFU;
  const std::uint32_t fraction = bits & 0x7FFFFFU;
  const std::uint32_t mantissa = exponentField == 0 ? fraction : (fraction | 0x800000U);
  const int exponent = exponentField == 0 ? -149 : static_cast<int>(exponentField) - 150;
  const auto places = static_cast<std::size_t>(decimals);

  char text[64];  // up to 39 digits, the point, 9 decimals and a sign
  char* const end = text + sizeof text;
  char* start = end;
  bool zero = false;
  if (exponent >= 0) {
    // A whole number (at least 2^23): its decimals are zeros.
    start -= places;
    std::memset(start, '0', places);
    *--start = '.';
    start = exponent <= 40 ? digitsBefore(std::uint64_t{mantissa} << exponent, start)
                           : wholeDigitsBefore(mantissa, exponent, start);
  } else {
    // scaled = |value| * 10^decimals rounded to a whole number, exact ties away from zero: the
    // product is below 2^54, and beyond a shift of 54 it rounds to zero.
    const std::uint64_t product = std::uint64_t{mantissa} * kPowersOfTen[decimals];
    const int shift = -exponent;
    std::uint64_t scaled = 0;
    if (shift < 64) {
      scaled = product >> shift;
      const std::uint64_t remainder = product - (scaled << shift);
      if (remainder >= (std::uint64_t{1} << (shift - 1))) ++scaled;
    }
    zero = scaled == 0;
    for (std::size_t i = 0; i < places; ++i) {
      *--start = static_cast<char>('0' + scaled % 10);
      scaled /= 10;
    }
    *--start = '.';
    start = digitsBefore(scaled, start);
  }
  if (negative && !zero) *--start = '-';
  justify(start, static_cast<std::size_t>(end - start), width, out);
}

void formatInteger(std::int64_t value, int width, char* out) {
  char text[24];
  std::size_t length = 0;
  if (value < 0) text[length++] = '-';
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t(-(value + 1)) + 1 : std::uint64_t(value);
  length += decimalDigits(magnitude, text + length);
  justify(text, length, width, out);
}

void LineBuffer::appendFixed(float value, int width, int decimals) {
  append(' ');
  formatFixed(value, width, decimals, chars_.data() + size_);
  size_ += static_cast<std::size_t>(width);
}

void LineBuffer::appendInteger(std::int64_t value, int width) {
  append(' ');
  formatInteger(value, width, chars_.data() + size_);
  size_ += static_cast<std::size_t>(width);
}

}  // namespace solbound
