/*
 * Turns a frequency into the label its files are named by, and a printed frequency field back into
 * the labels it may have come from. The second way works on the decimal digits alone, so nothing
 * is rounded again. The range check has to pass before a label is built, because the conversion
 * itself checks nothing.
 */
#include "files/pointLabel.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace solbound {

bool isLabelFrequency(float frequency) {
  if (!std::isfinite(frequency)) return false;
  // Compared as double because a float cannot hold 2147483647: it would round to 2147483648 and
  // let that value through.
  const double whole = std::trunc(double(frequency));
  return whole >= -2147483648.0 && whole <= 2147483647.0;
}

std::int32_t integerPart(float frequency) {
  return static_cast<std::int32_t>(std::trunc(double(frequency)));
}

PointLabel::PointLabel(float frequency) {
  const auto [end, ec] =
      std::to_chars(chars_.data(), chars_.data() + chars_.size(), integerPart(frequency));
  size_ = static_cast<std::size_t>(end - chars_.data());
}

// The pointer leads into this object and the next call overwrites the name. A label takes at most
// 11 characters, which leaves 12 for the suffix.
const char* PointLabel::fileName(std::string_view suffix) {
  std::memcpy(name_.data(), chars_.data(), size_);
  std::memcpy(name_.data() + size_, suffix.data(), suffix.size());
  name_[size_ + suffix.size()] = '\0';
  return name_.data();
}

namespace {

/// Digits without leading zeros ("0" stays), as a decimal string.
std::string withoutLeadingZeros(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string("0") : std::string(digits.substr(first));
}

/// The decimal string one less than the positive integer `digits` (at least "1").
std::string decrement(std::string digits) {
  std::size_t i = digits.size();
  // Borrows from the right: "100" becomes "099", then "99".
  while (i > 0) {
    --i;
    if (digits[i] != '0') {
      --digits[i];
      break;
    }
    digits[i] = '9';
  }
  return withoutLeadingZeros(digits);
}

}  // namespace

std::vector<std::string> pointFileLabels(const Field& frequency) {
  if (!frequency.isNumber()) return {};
  std::string_view text = frequency.text;
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string whole = withoutLeadingZeros(text.substr(0, point));
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const bool zeroFraction = fraction.find_first_not_of('0') == std::string_view::npos;

  // "-0.50" gives "0", since an integer zero prints without a sign.
  const std::string sign = negative && whole != "0" ? "-" : "";
  std::vector<std::string> labels{sign + whole};
  if (zeroFraction && whole != "0") {
    const std::string towardZero = decrement(whole);
    // "-5.00" gives "-5" and "-4"; "-1.00" gives "-1" and "0".
    labels.push_back((towardZero == "0" ? "" : sign) + towardZero);
  }
  return labels;
}

}  // namespace solbound
