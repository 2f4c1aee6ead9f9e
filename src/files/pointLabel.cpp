/*
 * Turns a frequency into the decimal text of its integer part and joins suffixes to it.
 * isLabelFrequency() must hold before the conversion, as a value outside the 32-bit range has no
 * defined cast.
 */
#include "files/pointLabel.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace solbound {

bool isLabelFrequency(float frequency) {
  if (!std::isfinite(frequency)) return false;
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

// Each call overwrites name_, so a pointer returned earlier then shows the latest name.
const char* PointLabel::fileName(std::string_view suffix) {
  std::memcpy(name_.data(), chars_.data(), size_);
  std::memcpy(name_.data() + size_, suffix.data(), suffix.size());
  name_[size_ + suffix.size()] = '\0';
  return name_.data();
}

}  // namespace solbound
