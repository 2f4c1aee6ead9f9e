#pragma once
// One line of a fixed-column result file, read by its columns. Every failure names the file,
// the line and the columns.

#include <cstddef>
#include <string>
#include <string_view>

#include "plot/fixedField.hpp"

namespace solbound::plot {

class ColumnLine {
 public:
  /// `lineNumber` counts from 1. Throws InputError unless the line is exactly `width` characters.
  ColumnLine(std::string file, int lineNumber, std::string_view text, std::size_t width);

  /// The fixed-point field in columns first..last (counted from 1) with `decimals` decimals;
  /// throws InputError when the columns hold none of the texts of such a field.
  Field fixed(std::size_t first, std::size_t last, int decimals) const;
  /// The integer field in columns first..last; throws as `fixed`.
  Field integer(std::size_t first, std::size_t last) const;
  /// Throws InputError unless the column holds a blank.
  void blank(std::size_t column) const;
  /// An integer field that must hold the number `expected` (a row or vertex number).
  void expectNumber(std::size_t first, std::size_t last, int expected) const;

 private:
  [[noreturn]] void fail(const std::string& reason) const;
  std::string_view columns(std::size_t first, std::size_t last) const;

  std::string file_;
  int lineNumber_;
  std::string_view text_;
};

}  // namespace solbound::plot
