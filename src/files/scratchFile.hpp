#pragma once
// TEMP.TXT, the scratch file of the display resolution: the two decimal-exponent fields of a
// reading file's value line (the dB value's in characters 18-19, the degree value's in 28-29), a
// blank between them, CR LF. The legacy program wrote every value line's fields there and read
// them back in free format; the run reads them the same way in memory and writes the last line.

#include <array>
#include <string_view>

#include "files/fileLayout.hpp"

namespace solbound {

struct ScratchLine {
  std::array<char, kScratchLineBytes> text;
  std::string_view view() const { return {text.data(), text.size()}; }
  /// The dB value's exponent field, characters 18-19 of the value line.
  std::string_view dbField() const { return {text.data(), 2}; }
  /// The degree value's exponent field, characters 28-29.
  std::string_view degField() const { return {text.data() + 3, 2}; }
};

/// The scratch line of a value line (without its line end), taken as kReadingLineWidth
/// characters: longer lines are cut, shorter ones filled with blanks.
ScratchLine scratchLineOf(std::string_view valueLine);

/// The two exponents, dB value's then degree value's, read back from the scratch line as reals
/// in free format. Raises InputFailure (naming TEMP.TXT) when they are not two numbers.
std::array<float, 2> readScratchLine(const ScratchLine& line);

}  // namespace solbound
