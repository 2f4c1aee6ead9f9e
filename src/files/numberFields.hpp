#pragma once
// The two number fields every result line is built from, and a fixed-size line buffer.
//
// F(w.d): the exact binary value rounded to d decimals, exact ties away from zero (0.125 with 2
// decimals is 0.13), right-justified in w characters; "0" before the point of a value below 1;
// a minus sign directly before the first digit of a negative value, none on a value that rounds
// to zero; w asterisks when the text is wider than w. NaN and infinities are written "NaN",
// "Inf" and "-Inf", right-justified (asterisks only if even that does not fit).
// I(w): the integer right-justified in w characters, w asterisks when it does not fit.
// A bound that must hold as written is rounded instead down (a lower bound) or up (an upper
// bound) at its last decimal, decided on the exact binary value: the text is then never on the
// wrong side of the value.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace solbound {

/// Which way F(w.d) rounds to its last decimal.
enum class DecimalRounding {
  kNearest,  // exact ties away from zero
  kDown,     // the largest text not above the value
  kUp,       // the smallest text not below the value
};

/// One output line under construction; longer text than its room is a programming error.
class LineBuffer {
 public:
  void append(char c) { chars_[size_++] = c; }
  void append(std::string_view text) {
    for (const char c : text) append(c);
  }
  /// Appends a blank and the field: the "b, F(w.d)" and "b, I(w)" of the line layouts.
  void appendFixed(float value, int width, int decimals,
                   DecimalRounding rounding = DecimalRounding::kNearest) {
    if (width == 16 && decimals == 7 && rounding == DecimalRounding::kNearest) {
      return appendValueField(value);  // known where the layout gives the field
    }
    appendAnyFixed(value, width, decimals, rounding);
  }
  void appendInteger(std::int64_t value, int width);
  /// Appends the `length` characters of `other` that start at `at`, already written there.
  template <std::size_t length>
  void appendCopy(const LineBuffer& other, std::size_t at) {
    std::memcpy(chars_.data() + size_, other.chars_.data() + at, length);
    size_ += length;
  }
  /// Starts the line again, empty.
  void clear() { size_ = 0; }
  /// Ends the line with CR LF.
  void endLine() { append("\r\n"); }
  std::string_view view() const { return {chars_.data(), size_}; }

 private:
  /// b F(16.7) rounded to nearest: nearly every field of the result files.
  void appendValueField(float value);
  void appendAnyFixed(float value, int width, int decimals, DecimalRounding rounding);
  std::array<char, 256> chars_;  // only the first size_ are ever read: no need to clear it
  std::size_t size_ = 0;
};

/// Writes F(width.decimals) of `value` into `out` (exactly `width` characters). 1 <= decimals
/// <= 9, width <= 40.
void formatFixed(float value, int width, int decimals, char* out,
                 DecimalRounding rounding = DecimalRounding::kNearest);
/// Writes I(width) of `value` into `out` (exactly `width` characters), width <= 40.
void formatInteger(std::int64_t value, int width, char* out);

}  // namespace solbound
