#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/fixedColumns.hpp"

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

// The names of a point's region and arc files come from the integer part of its frequency,
// truncated toward zero: 50.00 gives "50R.TXT" and "50A.TXT", -5.50 gives "-5R.TXT".
/// The labels under which a point's files may stand, most likely first, from the frequency
/// field of its summary line. The summary shows the frequency rounded to two decimals while
/// the names truncate it, so a field of whole units (50.00) may come from a frequency just
/// below (49.997, files "49R.TXT"); the label one unit toward zero is then the second choice.
/// Empty when the field holds no number.
std::vector<std::string> pointFileLabels(const Field& frequency);

}  // namespace solbound
