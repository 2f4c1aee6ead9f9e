#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace solbound {

/// The label that names a point's files: the integer part of the frequency, truncated toward
/// zero, without padding ("50", "7", "-5", "2450"; "12345" and "-100" where the three- or
/// four-character field would not hold them). The frequency must be finite with an integer part
/// within the 32-bit range (the input phase refuses others).
class PointLabel {
 public:
  explicit PointLabel(float frequency);
  std::string_view text() const { return {chars_.data(), size_}; }
  /// The label followed by `suffix` ("R.TXT" or "A.TXT"), NUL-terminated.
  const char* fileName(std::string_view suffix);

 private:
  std::array<char, 16> chars_{};
  std::size_t size_ = 0;
  std::array<char, 24> name_{};
};

/// True when the frequency can name per-point files: finite, integer part within 32 bits.
bool isLabelFrequency(float frequency);

/// The integer part of such a frequency, truncated toward zero: what names its files.
std::int32_t integerPart(float frequency);

}  // namespace solbound
