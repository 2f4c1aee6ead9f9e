#pragma once
// Reading the fixed columns of the result files: their fields (a number, or a text that stands
// for a value without one), their lines, and the one failure of a file that breaks its layout.
// The layouts themselves are those of resultFiles.hpp.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/fileLayout.hpp"

namespace solbound {

// The one failure of reading a run: a file that is missing or does not have the layout the
// run writes. It names the file so that the console line can say which one.
class InputError : public std::runtime_error {
 public:
  /// `file` as it should appear on the console; `reason` says what is wrong with it.
  InputError(std::string file, const std::string& reason)
      : std::runtime_error(file + ": " + reason), file_(std::move(file)) {}

  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

// One field of a fixed-column result line: a number, or one of the texts that stand for a value
// that has no number (a row of asterisks for a value too wide for its field, NaN, Inf).
enum class FieldState {
  kNumber,      // an ordinary number
  kOverflow,    // asterisks: the value did not fit its field
  kNotANumber,  // NaN
  kInfinite,    // Inf or -Inf
};

struct Field {
  FieldState state = FieldState::kNotANumber;
  double value = 0.0;  // only meaningful for kNumber
  std::string text;    // the field without its leading blanks, as it stands in the file

  bool isNumber() const { return state == FieldState::kNumber; }
};

/// Parses the columns of a fixed-point field with `decimals` decimals (leading blanks allowed).
/// Gives nothing when the text is none of: such a number, asterisks, NaN, Inf, -Inf.
std::optional<Field> parseFixedField(std::string_view columns, int decimals);

/// Parses the columns of an integer field. Gives nothing when the text is none of: an integer,
/// asterisks, NaN, Inf, -Inf.
std::optional<Field> parseIntegerField(std::string_view columns);

/// Short words for a field that holds no number, for notes: "asterisks (value too wide for its
/// field)", "NaN", "infinite"; empty for a number.
std::string describeMissing(const Field& field);

// Reading a result file as lines.
/// The lines of the file, each without its line end (a line feed with or without a carriage
/// return before it; a last line without a line end counts too). Throws InputError naming the
/// file when it is missing or cannot be read.
std::vector<std::string> readLines(const std::filesystem::path& file);

/// The name of a file as the console line and the notes show it.
std::string displayName(const std::filesystem::path& file);

/// One line of a fixed-column result file, read by its columns. Every failure names the file,
/// the line and the columns.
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

  // The fields in their order, each after the blank that precedes it, from column 1 on: the
  // layouts the writer of the file uses (fileLayout.hpp).
  /// A blank of its own (the indent of a table row).
  void nextBlank();
  /// The blank and the fixed-point field of `layout` that follow.
  Field nextFixed(FixedLayout layout);
  /// The blank and the integer field of `width` characters that follow.
  Field nextInteger(int width);
  /// The same, holding the number `expected`.
  void nextNumber(int width, int expected);

 private:
  [[noreturn]] void fail(const std::string& reason) const;
  std::string_view columns(std::size_t first, std::size_t last) const;

  /// Checks the blank before the next field of `width` characters; gives its first column.
  std::size_t nextField(int width);

  std::string file_;
  int lineNumber_;
  std::string_view text_;
  std::size_t next_ = 1;  // the column the next field's blank stands in
};

}  // namespace solbound
