/*
 * Sorts the text of a field into number, asterisks, NaN or infinity, or gives nothing when it is
 * none of these. Both parsers take the same path: trim, try the texts without a number, check the
 * shape of the digits, and convert last. The shape check has to come before the conversion because
 * from_chars also accepts forms the layout does not allow, such as an exponent or another number
 * of decimals.
 */
#include "plot/fixedField.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace solbound::plot {
namespace {

std::string lowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

/// Recognises the texts without a number; gives nothing for anything else.
std::optional<Field> parseNonNumber(std::string_view text) {
  Field field;
  field.text = std::string(text);
  // all_of is true for an empty range, so emptiness is tested apart.
  if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '*'; })) {
    field.state = FieldState::kOverflow;
    return field;
  }
  std::string word = lowerCase(text);
  // Only the word used for comparing loses its sign; field.text keeps it, and describeMissing
  // shows it for an infinite value.
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) word.erase(0, 1);
  if (word == "nan") {
    field.state = FieldState::kNotANumber;
    return field;
  }
  if (word == "inf" || word == "infinity") {
    field.state = FieldState::kInfinite;
    return field;
  }
  return std::nullopt;
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

/// The field without leading blanks; nothing when the field is blank or has an inner blank.
std::optional<std::string_view> trimmed(std::string_view columns) {
  const std::size_t first = columns.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  std::string_view text = columns.substr(first);
  // This refuses trailing blanks as well: "  12" gives "12", but "12 " gives nothing.
  if (text.find(' ') != std::string_view::npos) return std::nullopt;
  return text;
}

std::optional<Field> numberField(std::string_view text) {
  Field field;
  field.state = FieldState::kNumber;
  field.text = std::string(text);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), field.value);
  // Digits that go beyond the range of a double end here too, as an error from from_chars.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return field;
}

}  // namespace

std::optional<Field> parseFixedField(std::string_view columns, int decimals) {
  const auto text = trimmed(columns);
  if (!text) return std::nullopt;
  if (auto special = parseNonNumber(*text)) return special;
  std::string_view digits = *text;
  // Only a minus is taken off; a plus stays and fails the digit check below.
  if (digits.front() == '-') digits.remove_prefix(1);
  const std::size_t point = digits.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  // At least one digit must stand before the point: with two decimals "-1.50" passes, while "-.50"
  // and ".50" are refused.
  if (!allDigits(digits.substr(0, point))) return std::nullopt;
  const std::string_view fraction = digits.substr(point + 1);
  if (fraction.size() != static_cast<std::size_t>(decimals)) return std::nullopt;
  // With zero decimals "12." has an empty fraction, which allDigits would refuse, so the check is
  // left out in that case.
  if (decimals > 0 && !allDigits(fraction)) return std::nullopt;
  return numberField(*text);
}

std::optional<Field> parseIntegerField(std::string_view columns) {
  const auto text = trimmed(columns);
  if (!text) return std::nullopt;
  if (auto special = parseNonNumber(*text)) return special;
  std::string_view digits = *text;
  if (digits.front() == '-') digits.remove_prefix(1);
  if (!allDigits(digits)) return std::nullopt;
  return numberField(*text);
}

std::string describeMissing(const Field& field) {
  switch (field.state) {
    case FieldState::kNumber:
      return {};
    case FieldState::kOverflow:
      return "asterisks (value too wide for its field)";
    case FieldState::kNotANumber:
      return "NaN";
    case FieldState::kInfinite:
      return "infinite (" + field.text + ")";
  }
  return {};
}

}  // namespace solbound::plot
