/*
 * Exponents and half units are both obtained through decimal text, so carries and rounding follow
 * the written digits.
 */
#include "common/displayResolution.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>
#include <system_error>

namespace solbound {

int displayExponent(double value, int decimals) {
  if (!std::isfinite(value) || value == 0.0) return 0;
  char text[64];
  const auto [end, error] = std::to_chars(
      text, text + sizeof text, value, std::chars_format::scientific, std::clamp(decimals, 0, 17));
  if (error != std::errc{}) return 0;
  const std::string_view shown(text, static_cast<std::size_t>(end - text));
  const char* digits = text + shown.find('e') + 1;
  // from_chars accepts a minus but no plus; without this skip, "+01" would leave the exponent at
  // 0.
  if (*digits == '+') ++digits;
  int exponent = 0;
  std::from_chars(digits, end, exponent);
  return exponent;
}

// Zero or negative decimals give "0.5".
std::string halfUnitOfLastDecimalText(int decimals) {
  return "0." + std::string(static_cast<std::size_t>(std::clamp(decimals, 0, 9)), '0') + "5";
}

float halfUnitOfLastDecimal(int decimals) {
  // Parsing the text rounds once, straight from the decimal to the nearest float.
  const std::string text = halfUnitOfLastDecimalText(decimals);
  float value = 0.0F;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace solbound
