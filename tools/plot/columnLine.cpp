/*
 * Cuts fields out of one line by column number and hands them to the parsers of fixedField,
 * throwing through fail when they give nothing. The text is held as a view, so the caller's string
 * must outlive the object. The width is checked once, in the constructor; later calls rely on it,
 * so the columns passed in must lie within that width.
 */
#include "plot/columnLine.hpp"

#include "plot/inputError.hpp"

namespace solbound::plot {

ColumnLine::ColumnLine(std::string file, int lineNumber, std::string_view text, std::size_t width)
    : file_(std::move(file)), lineNumber_(lineNumber), text_(text) {
  if (text_.size() != width) {
    fail(std::to_string(text_.size()) + " characters, expected " + std::to_string(width));
  }
}

void ColumnLine::fail(const std::string& reason) const {
  throw InputError(file_, "line " + std::to_string(lineNumber_) + ": " + reason);
}

// Both ends are included: columns 7 to 9 become offset 6 and length 3.
std::string_view ColumnLine::columns(std::size_t first, std::size_t last) const {
  return text_.substr(first - 1, last - first + 1);
}

// Asterisks, NaN and Inf come back as fields too, so callers test isNumber before they use the
// value.
Field ColumnLine::fixed(std::size_t first, std::size_t last, int decimals) const {
  const auto field = parseFixedField(columns(first, last), decimals);
  if (!field) {
    fail("columns " + std::to_string(first) + "-" + std::to_string(last) + " hold \"" +
         std::string(columns(first, last)) + "\", not a number with " + std::to_string(decimals) +
         " decimals");
  }
  return *field;
}

Field ColumnLine::integer(std::size_t first, std::size_t last) const {
  const auto field = parseIntegerField(columns(first, last));
  if (!field) {
    fail("columns " + std::to_string(first) + "-" + std::to_string(last) + " hold \"" +
         std::string(columns(first, last)) + "\", not an integer");
  }
  return *field;
}

void ColumnLine::blank(std::size_t column) const {
  if (text_[column - 1] != ' ') fail("column " + std::to_string(column) + " is not blank");
}

void ColumnLine::expectNumber(std::size_t first, std::size_t last, int expected) const {
  const Field field = integer(first, last);
  // A field of asterisks passes integer with its value still 0, so the state is tested as well;
  // otherwise it would match an expected 0.
  if (!field.isNumber() || field.value != expected) {
    fail("columns " + std::to_string(first) + "-" + std::to_string(last) + " hold \"" + field.text +
         "\", expected the number " + std::to_string(expected));
  }
}

}  // namespace solbound::plot
