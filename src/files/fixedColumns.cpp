/*
 * Reads fixed-column text strictly: readLines splits a file into lines, ColumnLine cuts columns
 * out of one line, and the parse functions turn them into a Field. The parsers answer a bad text
 * with nothing, which ColumnLine turns into an InputError. The sequential reads share next_ and
 * must be called in the order of the layout; the reads with explicit columns leave it alone.
 */
#include "files/fixedColumns.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

namespace solbound {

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
  // all_of is true for an empty text, so emptiness is tested first; otherwise an empty text would
  // count as overflow.
  if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '*'; })) {
    field.state = FieldState::kOverflow;
    return field;
  }
  std::string word = lowerCase(text);
  // One sign is dropped for the comparison, so "-Inf" and "+inf" both match; field.text keeps the
  // sign, and describeMissing shows it.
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
  // Fields are right-aligned: "  1.50" gives "1.50", while "1.50  " and "1 50" are refused,
  // trailing blanks counting as inner ones.
  if (text.find(' ') != std::string_view::npos) return std::nullopt;
  return text;
}

std::optional<Field> numberField(std::string_view text) {
  Field field;
  field.state = FieldState::kNumber;
  field.text = std::string(text);
  // from_chars ignores the locale and stops at the first character it cannot use, so the end must
  // be compared as well as the error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), field.value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return field;
}

}  // namespace

std::optional<Field> parseFixedField(std::string_view columns, int decimals) {
  const auto text = trimmed(columns);
  if (!text) return std::nullopt;
  if (auto special = parseNonNumber(*text)) return special;
  std::string_view digits = *text;
  // front is valid because trimmed gives no empty text. The minus is removed so that the rest can
  // be checked as digits; numberField still parses the signed text.
  if (digits.front() == '-') digits.remove_prefix(1);
  const std::size_t point = digits.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  // At least one digit must stand before the point: with two decimals "0.50" passes, while ".50"
  // and "1.5" do not.
  if (!allDigits(digits.substr(0, point))) return std::nullopt;
  const std::string_view fraction = digits.substr(point + 1);
  if (fraction.size() != static_cast<std::size_t>(decimals)) return std::nullopt;
  // With no decimals, "12." has an empty fraction, which allDigits would refuse.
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

ColumnLine::ColumnLine(std::string file, int lineNumber, std::string_view text, std::size_t width)
    : file_(std::move(file)), lineNumber_(lineNumber), text_(text) {
  // The column reads rely on this check: columns 1 to width exist afterwards. text_ is a view, so
  // the string behind it must outlive the object.
  if (text_.size() != width) {
    fail(std::to_string(text_.size()) + " characters, expected " + std::to_string(width));
  }
}

void ColumnLine::fail(const std::string& reason) const {
  throw InputError(file_, "line " + std::to_string(lineNumber_) + ": " + reason);
}

std::string_view ColumnLine::columns(std::size_t first, std::size_t last) const {
  // Columns count from 1 and last is included: 2..8 becomes offset 1, length 7.
  return text_.substr(first - 1, last - first + 1);
}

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
  // A field without a number keeps the value 0.0, so without the isNumber test asterisks would
  // pass for an expected 0.
  if (!field.isNumber() || field.value != expected) {
    fail("columns " + std::to_string(first) + "-" + std::to_string(last) + " hold \"" + field.text +
         "\", expected the number " + std::to_string(expected));
  }
}

std::string displayName(const std::filesystem::path& file) {
  return file.generic_string();
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    throw InputError(displayName(file), "file is missing");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputError(displayName(file), "cannot be opened for reading");
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw InputError(displayName(file), "cannot be read");

  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // next is worked out while end can still be npos, because the following line moves end to the
    // end of the file. "A\r\nB" gives "A" and "B"; "A\n" gives one line, an empty file none.
    const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = next;
  }
  return lines;
}

void ColumnLine::nextBlank() {
  blank(next_);
  ++next_;
}

std::size_t ColumnLine::nextField(int width) {
  blank(next_);
  const std::size_t first = next_ + 1;
  // next_ moves to the blank after the field: from 1 with width 7, first is 2 and next_ becomes 9,
  // so the field ends at next_ - 1 = 8.
  next_ = first + static_cast<std::size_t>(width);
  return first;
}

Field ColumnLine::nextFixed(FixedLayout layout) {
  const std::size_t first = nextField(layout.width);
  return fixed(first, next_ - 1, layout.decimals);
}

Field ColumnLine::nextInteger(int width) {
  const std::size_t first = nextField(width);
  return integer(first, next_ - 1);
}

void ColumnLine::nextNumber(int width, int expected) {
  const std::size_t first = nextField(width);
  expectNumber(first, next_ - 1, expected);
}

}  // namespace solbound
