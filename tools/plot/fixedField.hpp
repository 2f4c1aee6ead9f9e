#pragma once
// One field of a fixed-column result line: a number, or one of the texts that stand for a value
// that has no number (a row of asterisks for a value too wide for its field, NaN, Inf).

#include <optional>
#include <string>
#include <string_view>

namespace solbound::plot {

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

}  // namespace solbound::plot
