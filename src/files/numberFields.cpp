#include "files/numberFields.hpp"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>

namespace solbound {
namespace {

__extension__ typedef unsigned __int128 Wide;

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

/// Decimal digits of `value`, most significant first; returns their count.
template <typename Unsigned>
std::size_t decimalDigits(Unsigned value, char* digits) {
  char reversed[48];
  std::size_t n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + static_cast<int>(value % 10));
    value /= 10;
  } while (value != 0);
  for (std::size_t i = 0; i < n; ++i) digits[i] = reversed[n - 1 - i];
  return n;
}

}  // namespace

void formatFixed(float value, int width, int decimals, char* out) {
  assert(decimals >= 1 && decimals <= 9 && width <= 40);
  if (std::isnan(value)) return justify("NaN", 3, width, out);
  if (std::isinf(value))
    return value < 0 ? justify("-Inf", 4, width, out) : justify("Inf", 3, width, out);

  // value = mantissa * 2^exponent exactly; scaled = |value| * 10^decimals, rounded to an integer
  // with ties away from zero.
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  const std::uint32_t exponentField = (bits >> 23) & 0xFFU;
  const std::uint32_t fraction = bits & 0x7FFFFFU;
  const Wide mantissa = exponentField == 0 ? fraction : (fraction | 0x800000U);
  const int exponent = exponentField == 0 ? -149 : static_cast<int>(exponentField) - 150;
  Wide power = 1;
  for (int i = 0; i < decimals; ++i) power *= 10;
  const Wide product = mantissa * power;  // below 2^54
  Wide scaled = 0;
  if (exponent >= 0) {
    if (exponent > 60) return asterisks(width, out);  // far wider than any field
    scaled = product << exponent;
  } else if (-exponent < 128) {
    const int shift = -exponent;
    scaled = product >> shift;
    const Wide remainder = product - (scaled << shift);
    if (remainder >= (Wide{1} << (shift - 1))) ++scaled;
  }

  char text[64];
  std::size_t length = 0;
  if (negative && scaled != 0) text[length++] = '-';
  // The digits in 64-bit arithmetic where the value allows, which is every value that fits a
  // field of the result files.
  const auto power64 = static_cast<std::uint64_t>(power);
  const bool narrow = (scaled >> 64) == 0;
  const std::size_t whole =
      narrow ? decimalDigits(static_cast<std::uint64_t>(scaled) / power64, text + length)
             : decimalDigits(scaled / power, text + length);
  length += whole;
  text[length++] = '.';
  std::uint64_t rest = static_cast<std::uint64_t>(scaled % power);
  for (int i = decimals - 1; i >= 0; --i) {
    text[length + static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  length += static_cast<std::size_t>(decimals);
  justify(text, length, width, out);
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
