/*
 * Turns the text files of a finished run into Field records, rejecting a line whose length, blanks
 * or numbering differ from the expected layout. A reader first gets the whole file from readLines,
 * then wraps each line in a ColumnLine, which checks the width once so that later column access
 * stays in range. ColumnLine cuts out the columns and hands them to parseFixedField or
 * parseIntegerField, which answer with nothing for bad text; ColumnLine turns that into an
 * InputError with file, line and columns. Asterisks, NaN and Inf are no layout errors: they come
 * back as fields whose state says why there is no number, and callers must test isNumber() before
 * using the value.
 */
#include "plot/runFiles.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

namespace solbound::plot {

namespace {

std::string lowerCase(std::string_view text) {
  std::string result(text);
  // std::tolower is undefined for negative arguments other than EOF, so a char above 127 must go
  // through unsigned char first.
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

/// Recognises the texts without a number; gives nothing for anything else.
std::optional<Field> parseNonNumber(std::string_view text) {
  Field field;
  field.text = std::string(text);
  // The emptiness test is needed because all_of is true for an empty range, which would turn empty
  // text into an overflow.
  if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '*'; })) {
    field.state = FieldState::kOverflow;
    return field;
  }
  std::string word = lowerCase(text);
  // One leading sign is dropped for the comparison, so "-Inf" matches "inf"; field.text keeps the
  // sign, which is then the one place it can be read from.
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

// Empty text gives false, so a number needs at least one digit wherever this is asked: ".50" and
// "-" are both refused.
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
  // A trailing blank counts as an inner one: fields are right-aligned, so "1.50 " is refused as
  // shifted out of its columns.
  if (text.find(' ') != std::string_view::npos) return std::nullopt;
  return text;
}

// Converts text whose form the caller has already checked. That check matters because from_chars
// by itself would also take an exponent such as "1e5". It ignores the locale, so the decimal sign
// is a point everywhere.
std::optional<Field> numberField(std::string_view text) {
  Field field;
  field.state = FieldState::kNumber;
  field.text = std::string(text);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), field.value);
  // Both tests are needed: the error code catches text that does not convert or is out of range,
  // the end pointer catches characters left over after a valid number.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return field;
}

}  // namespace

// Example with 2 decimals: "  -1.25" is trimmed to "-1.25", the sign is set aside, "1" and "25"
// pass as digits, and the whole "-1.25" is converted. "1.250" is refused for its three decimals.
std::optional<Field> parseFixedField(std::string_view columns, int decimals) {
  const auto text = trimmed(columns);
  if (!text) return std::nullopt;
  // This must come before the search for a decimal point, since "*******" and "NaN" have none and
  // would be refused as malformed.
  if (auto special = parseNonNumber(*text)) return special;
  std::string_view digits = *text;
  // A minus sign alone is accepted; with "+1.25" the plus stays in front and fails the digit test.
  if (digits.front() == '-') digits.remove_prefix(1);
  const std::size_t point = digits.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  if (!allDigits(digits.substr(0, point))) return std::nullopt;
  const std::string_view fraction = digits.substr(point + 1);
  if (fraction.size() != static_cast<std::size_t>(decimals)) return std::nullopt;
  // With 0 decimals the fraction is empty, which allDigits would refuse, so the test is skipped
  // and "12." passes.
  if (decimals > 0 && !allDigits(fraction)) return std::nullopt;
  return numberField(*text);
}

// The value is stored as a double like that of any other field; the narrow integer columns read
// here, at most three characters, are represented exactly.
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

namespace {

// One line of a fixed-column result file, read by its columns. Every failure names the file,
// the line and the columns.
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
  // Being noreturn, it lets `fixed` and `integer` dereference their optional right after the
  // check.
  [[noreturn]] void fail(const std::string& reason) const;
  std::string_view columns(std::size_t first, std::size_t last) const;

  std::string file_;
  int lineNumber_;
  // A view, not a copy: the string passed to the constructor must outlive this object. The readers
  // below keep their vector of lines alive for that.
  std::string_view text_;
};

ColumnLine::ColumnLine(std::string file, int lineNumber, std::string_view text, std::size_t width)
    : file_(std::move(file)), lineNumber_(lineNumber), text_(text) {
  // The other methods index the text without a check of their own, so this exact width is what
  // keeps their columns in range. Members are already initialised here, so fail can name the file
  // and line.
  if (text_.size() != width) {
    fail(std::to_string(text_.size()) + " characters, expected " + std::to_string(width));
  }
}

void ColumnLine::fail(const std::string& reason) const {
  throw InputError(file_, "line " + std::to_string(lineNumber_) + ": " + reason);
}

// Converts columns counted from 1, both ends included, to an offset and a length: columns 22 to 37
// become offset 21, length 16.
std::string_view ColumnLine::columns(std::size_t first, std::size_t last) const {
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
  // The state is tested as well because a field without a number keeps the value 0.0, which would
  // otherwise pass as row 0. Comparing a double with an int is exact for such small integers.
  if (!field.isNumber() || field.value != expected) {
    fail("columns " + std::to_string(first) + "-" + std::to_string(last) + " hold \"" + field.text +
         "\", expected the number " + std::to_string(expected));
  }
}

}  // namespace

std::string displayName(const std::filesystem::path& file) {
  // Generic form, so the separators are forward slashes on every platform.
  return file.generic_string();
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
  std::error_code error;
  // The overload with an error code does not throw, so a file that cannot be examined, and also a
  // directory, is reported as missing.
  if (!std::filesystem::is_regular_file(file, error)) {
    throw InputError(displayName(file), "file is missing");
  }
  // Binary mode leaves the line ends untouched, so that the loop below handles both kinds the same
  // way on every platform.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputError(displayName(file), "cannot be opened for reading");
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw InputError(displayName(file), "cannot be read");

  std::vector<std::string> lines;
  std::size_t start = 0;
  // For the bytes "A\r\nB" the first pass finds the line feed at 2, stores "A" and goes on at 3;
  // the second finds none, stores "B" and stops at 4. A final line feed adds no empty line, and an
  // empty file gives no lines.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = next;
  }
  return lines;
}

std::vector<SummaryLine> readSummaryFile(const std::filesystem::path& file) {
  const std::vector<std::string> lines = readLines(file);
  std::vector<SummaryLine> result;
  result.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The width is 8 columns for the blank and the frequency plus six groups of 17, a blank and a
    // 16-column field: 8 + 6 * 17 = 110. The last group has its blank in column 94 and its field
    // in 95 to 110.
    const ColumnLine line(displayName(file), static_cast<int>(i + 1), lines[i], 110);
    SummaryLine summary;
    line.blank(1);
    summary.frequency = line.fixed(2, 8, 2);
    for (std::size_t k = 0; k < summary.values.size(); ++k) {
      const std::size_t first = 9 + 17 * k;  // the blank before the field
      line.blank(first);
      summary.values[k] = line.fixed(first + 1, first + 16, 7);
    }
    result.push_back(std::move(summary));
  }
  return result;
}

namespace {

// The value line, the rows of the edge table and the four lines of bounds; whatever a region file
// has beyond these is vertices.
constexpr std::size_t kLinesBesideVertices = 1 + kTableRows + 4;

/// A line " I(2) F(16.7) F(16.7)" whose number must be `number`.
PlanePoint readPointLine(const std::string& name, int lineNumber, const std::string& text,
                         int number) {
  const ColumnLine line(name, lineNumber, text, 37);
  line.blank(1);
  line.expectNumber(2, 3, number);
  line.blank(4);
  line.blank(21);
  return {line.fixed(5, 20, 7), line.fixed(22, 37, 7)};
}

// Lines of bounds have the same form as point lines, so readPointLine serves both; the first
// number is the lower bound, the second the upper.
BoundPair asBounds(const PlanePoint& point) {
  return {point.re, point.im};
}

void checkVertexNumber(const std::string& name, int lineNumber, const Field& vertex,
                       std::size_t vertexCount) {
  if (!vertex.isNumber()) return;  // a missing number leaves the region undefined, nothing more
  // Zero is allowed because an unused edge row holds it; vertices themselves count from 1.
  if (vertex.value < 0 || vertex.value > static_cast<double>(vertexCount)) {
    throw InputError(name, "line " + std::to_string(lineNumber) + ": vertex " + vertex.text +
                               " is not among the " + std::to_string(vertexCount) +
                               " vertices of the file");
  }
}

}  // namespace

RegionFile readRegionFile(const std::filesystem::path& file) {
  const std::string name = displayName(file);
  const std::vector<std::string> lines = readLines(file);
  // Must precede the subtraction below, which is unsigned and would wrap to a huge vertex count
  // for a file that is too short.
  if (lines.size() < kLinesBesideVertices ||
      lines.size() > kLinesBesideVertices + kMaxWidenedVertices) {
    throw InputError(name, std::to_string(lines.size()) + " lines, expected " +
                               std::to_string(kLinesBesideVertices) + " to " +
                               std::to_string(kLinesBesideVertices + kMaxWidenedVertices));
  }
  // The file does not state its vertex count, so it follows from the length: with 24 table rows,
  // 33 lines mean 33 - 29 = 4 vertices. The numbers expected on each later line then confirm the
  // split.
  const std::size_t vertexCount = lines.size() - kLinesBesideVertices;

  RegionFile region;
  region.value = readPointLine(name, 1, lines[0], 0);
  for (std::size_t j = 1; j <= vertexCount; ++j) {
    region.vertices.push_back(
        readPointLine(name, static_cast<int>(j + 1), lines[j], static_cast<int>(j)));
  }
  for (std::size_t row = 1; row <= kTableRows; ++row) {
    const std::size_t index = vertexCount + row;
    const int lineNumber = static_cast<int>(index + 1);
    const ColumnLine line(name, lineNumber, lines[index], 13);
    line.blank(1);
    for (const std::size_t column : {std::size_t{2}, std::size_t{6}, std::size_t{10}})
      line.blank(column);
    line.expectNumber(3, 5, static_cast<int>(row));
    EdgeRow& edge = region.edges[row - 1];
    edge.firstVertex = line.integer(7, 9);
    edge.secondVertex = line.integer(11, 13);
    checkVertexNumber(name, lineNumber, edge.firstVertex, vertexCount);
    checkVertexNumber(name, lineNumber, edge.secondVertex, vertexCount);
  }
  const std::size_t boundsStart = vertexCount + 1 + kTableRows;
  // This order is the file's order; the lines are numbered 1 to 4, and k + 1 is checked against
  // that number.
  BoundPair* const bounds[] = {&region.real, &region.imaginary, &region.magnitude, &region.phase};
  for (int k = 0; k < 4; ++k) {
    const std::size_t index = boundsStart + static_cast<std::size_t>(k);
    *bounds[k] = asBounds(readPointLine(name, static_cast<int>(index + 1), lines[index], k + 1));
  }
  return region;
}

ArcTable readArcFile(const std::filesystem::path& file) {
  const std::string name = displayName(file);
  const std::vector<std::string> lines = readLines(file);
  // The table has a fixed size and every row is present, unused ones too, so a different line
  // count cannot be matched to rows.
  if (lines.size() != kTableRows) {
    throw InputError(
        name, std::to_string(lines.size()) + " lines, expected " + std::to_string(kTableRows));
  }
  ArcTable table;
  for (std::size_t row = 1; row <= kTableRows; ++row) {
    // Here the width is 13 columns for the row and vertex numbers plus five groups of 17: 13 + 5 *
    // 17 = 98.
    const ColumnLine line(name, static_cast<int>(row), lines[row - 1], 98);
    line.blank(1);
    for (const std::size_t column : {std::size_t{2}, std::size_t{6}, std::size_t{10}})
      line.blank(column);
    line.expectNumber(3, 5, static_cast<int>(row));
    ArcRow& arc = table[row - 1];
    // The vertex numbers are taken as they stand, since an arc file holds no vertex count to
    // compare them with.
    arc.startVertex = line.integer(7, 9);
    arc.endVertex = line.integer(11, 13);
    // The pointers follow the column order of the file, so the loop can fill the named members;
    // reordering them would swap values without any layout error.
    Field* const reals[] = {&arc.centreRe, &arc.centreIm, &arc.radius, &arc.startAngle,
                            &arc.endAngle};
    for (std::size_t k = 0; k < 5; ++k) {
      const std::size_t blankColumn = 14 + 17 * k;
      line.blank(blankColumn);
      *reals[k] = line.fixed(blankColumn + 1, blankColumn + 16, 7);
    }
  }
  return table;
}

}  // namespace solbound::plot
