/*
 * Turns doubles into text with std::to_chars, which ignores the locale, so the decimal point never
 * becomes a comma.
 */
#include "plot/numberText.hpp"

#include <charconv>
#include <cmath>

namespace solbound::plot {

std::string formatFixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return "NaN";  // wider than any chart coordinate or tick
  std::string text(buffer, result.ptr);
  // At two decimals -0.004 comes out as "-0.00"; with nothing but zeros and the point behind it,
  // the sign is dropped.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string px(double value) {
  return formatFixed(value, 2);
}

}  // namespace solbound::plot
