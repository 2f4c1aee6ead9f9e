/*
 * Carries a value line's two exponent fields through a short fixed line: scratchLineOf picks them
 * out by column, and readScratchLine parses them back as numbers.
 */
#include "files/scratchFile.hpp"

#include <cstddef>

#include "files/freeFormatReader.hpp"

namespace solbound {
namespace {

/// Characters `first` and `first + 1` (numbered from 1) of the line, blanks beyond its end.
std::array<char, 2> exponentField(std::string_view line, std::size_t first) {
  std::array<char, 2> out{' ', ' '};
  for (std::size_t k = 0; k < 2; ++k) {
    // With `first` 18 the indexes are 17 and 18, so a line of 18 characters gives its last one and
    // a blank.
    if (first - 1 + k < line.size()) out[k] = line[first - 1 + k];
  }
  return out;
}

}  // namespace

ScratchLine scratchLineOf(std::string_view valueLine) {
  if (valueLine.size() > kReadingLineWidth) valueLine = valueLine.substr(0, kReadingLineWidth);
  const std::array<char, 2> db = exponentField(valueLine, kDbExponentColumn);
  const std::array<char, 2> deg = exponentField(valueLine, kDegExponentColumn);
  // ScratchLine's views rely on this order: degField() starts at index 3, after the blank.
  return ScratchLine{{db[0], db[1], ' ', deg[0], deg[1], '\r', '\n'}};
}

std::array<float, 2> readScratchLine(const ScratchLine& line) {
  std::array<float, 2> exponents{};
  FreeFormatReader reader(kScratchFile, line.view());
  reader.readReals(exponents, "two decimal exponents");
  return exponents;
}

}  // namespace solbound
