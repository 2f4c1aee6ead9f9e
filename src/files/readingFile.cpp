/*
 * Builds the text of reading files and of INPUT.TXT, and locates the point count in an existing
 * INPUT.TXT so that it can be replaced. One frequency precision is settled for the whole file
 * first; each point is then formatted field by field, and the fields report how many mantissa
 * decimals they kept. A value that its columns cannot hold ends in a LayoutError rather than a
 * shifted line. Scanning hands back byte offsets, which the replacement applies to the same text.
 */
#include "files/readingFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/displayResolution.hpp"
#include "files/fileLayout.hpp"

namespace solbound::readingfiles {
namespace {

constexpr std::size_t kFrequencyWidth = 8;
constexpr std::size_t kDbWidth = 10;
constexpr std::size_t kDegreeWidth = 9;
// The program reads a value line's first kReadingLineWidth characters and takes the exponents'
// sign and digit from the last two characters of each value's field.
static_assert(kFrequencyWidth + 1 + kDbWidth + 1 + kDegreeWidth == kReadingLineWidth);
// Counted from 1, the dB field fills columns 10 to 19, so its exponent's sign stands in 8 + 1 + 10
// - 1 = 18; the degree field ends the line and has its sign in 28.
static_assert(kFrequencyWidth + 1 + kDbWidth - 1 == kDbExponentColumn);
static_assert(kReadingLineWidth - 1 == kDegExponentColumn);

// The format must take exactly one double. 512 characters hold even the largest double in fixed
// point, about 310 digits before the point.
std::string printf1(const char* format, double value) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// The tolerance is relative, so a frequency of 0 must come back exactly, and a NaN never passes.
// strtod skips the padding blanks of a field.
bool givesBack(const std::string& field, double frequencyMhz) {
  const double written = std::strtod(field.c_str(), nullptr);
  return std::fabs(written - frequencyMhz) <= kFrequencyTolerance * std::fabs(frequencyMhz);
}

/// E notation with `decimals` mantissa decimals and a one-digit exponent ("-1.2345E+1"), or
/// an empty string when the exponent needs two digits. The mantissa is printf's, the exponent
/// the display exponent (both after the same rounding: 9.99996 -> 1.0000E+1).
std::string oneDigitExponent(double value, int decimals) {
  const int exponent = displayExponent(value, decimals);
  if (exponent < -9 || exponent > 9) return {};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*E", decimals, value);
  const std::string_view text(buffer);
  // printf writes at least two exponent digits, so its exponent is dropped and rebuilt:
  // "1.2345E+01" is cut to "1.2345E" and then gets "+1".
  std::string result(text.substr(0, text.find('E') + 1));  // the mantissa and 'E'
  result += exponent < 0 ? '-' : '+';
  result += static_cast<char>('0' + std::abs(exponent));
  return result;
}

/// A value's field and the mantissa decimals it carries.
struct Field {
  std::string text;
  int decimals = 0;
};

Field field(double value, int decimals, std::size_t width, std::string_view what,
            double frequencyMhz) {
  // Tested before formatting, because printf's text for an infinity or NaN has no mantissa or
  // exponent to take apart.
  if (!std::isfinite(value)) {
    std::string message = "at " + frequencyText(frequencyMhz) + " the " + std::string(what) +
                          " is " + printf1("%g", value);
    // Among the values that are not finite only minus infinity is below 0, so a NaN does not get
    // this hint.
    if (what == "dB value" && value < 0) message += " (a reflection magnitude of 0)";
    throw LayoutError(message + "; it cannot be written in the reading-file layout");
  }
  std::string text = oneDigitExponent(value, decimals);
  // Only a negative degree value with four decimals is too wide; it gives up its last decimal.
  if (text.size() > width) text = oneDigitExponent(value, --decimals);
  // Stands after the second try because that rounding can itself carry the exponent from 9 to 10.
  if (text.empty()) {
    throw LayoutError("at " + frequencyText(frequencyMhz) + " the " + std::string(what) + " " +
                      printf1("%.6E", value) +
                      " needs a two-digit exponent; the reading-file layout holds one digit");
  }
  // The subtraction is unsigned and relies on the text being no wider than the field, which holds
  // for one to four decimals; valueLine refuses other counts first.
  return {std::string(width - text.size(), ' ') + text, decimals};
}

/// The value line of a point and the fewest mantissa decimals of its two values.
struct ValueLine {
  std::string text;
  int fewestDecimals = 0;
};

ValueLine valueLine(const ReadingLine& point, int decimals, int frequencyDecimals) {
  if (decimals < kMinMantissaDecimals || decimals > kMaxMantissaDecimals) {
    throw LayoutError("mantissa decimals must be from 1 to 4, not " + std::to_string(decimals));
  }
  const std::string frequency = formatFrequencyField(point.frequencyMhz, frequencyDecimals);
  if (frequency.empty()) {
    throw LayoutError("the frequency " + frequencyText(point.frequencyMhz) +
                      " does not fit in the 8 characters of the reading-file layout");
  }
  const Field db = field(point.db, decimals, kDbWidth, "dB value", point.frequencyMhz);
  const Field degrees =
      field(point.degrees, decimals, kDegreeWidth, "degree value", point.frequencyMhz);
  return {frequency + ' ' + db.text + ' ' + degrees.text, std::min(db.decimals, degrees.decimals)};
}

}  // namespace

std::string frequencyText(double frequencyMhz) {
  for (int decimals = kMinFrequencyDecimals; decimals <= kMaxFrequencyDecimals; ++decimals) {
    char text[64];
    // A number too long for this buffer is cut short, so it does not give the frequency back and
    // the six-decimal form below is used.
    std::snprintf(text, sizeof text, "%.*f", decimals, frequencyMhz);
    if (givesBack(text, frequencyMhz)) return std::string(text) + " MHz";
  }
  return printf1("%.6f MHz", frequencyMhz);
}

std::string formatFrequencyField(double frequencyMhz, int decimals) {
  if (!std::isfinite(frequencyMhz)) return {};
  // Drops decimals until the field fits: 12345.678 takes nine characters with three decimals and
  // is written "12345.68". With one decimal the largest that fits is 999999.9.
  for (int d = decimals; d >= kMinFrequencyDecimals; --d) {
    char text[512];
    std::snprintf(text, sizeof text, "%8.*f", d, frequencyMhz);
    if (std::string_view(text).size() <= kFrequencyWidth) return text;
  }
  return {};
}

// One count serves the whole file: 50 and 0.125 together need three. A wide frequency does not
// spoil this, since its own field falls back to fewer decimals: 12345.67 still reads "12345.67"
// when three are asked. Without points the answer is one.
int frequencyDecimals(std::span<const ReadingLine> points) {
  for (int decimals = kMinFrequencyDecimals; decimals <= kMaxFrequencyDecimals; ++decimals) {
    bool enough = true;
    for (const ReadingLine& point : points) {
      const std::string text = formatFrequencyField(point.frequencyMhz, decimals);
      if (text.empty() || !givesBack(text, point.frequencyMhz)) {
        enough = false;
        break;
      }
    }
    if (enough) return decimals;
  }
  // Not even three decimals do: name the first point that no count of decimals gives back.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double f = points[i].frequencyMhz;
    const std::string text = formatFrequencyField(f, kMaxFrequencyDecimals);
    const std::string point = "point " + std::to_string(i + 1) + ": ";
    if (text.empty()) {
      throw LayoutError(point + "the frequency " + frequencyText(f) +
                        " does not fit in the 8 characters of the reading-file layout");
    }
    if (!givesBack(text, f)) {
      // The field is right-aligned; its padding is left out of the message.
      const std::size_t start = text.find_first_not_of(' ');
      throw LayoutError(point + "the frequency " + frequencyText(f) +
                        " cannot be written within 1 ppm in the 8 characters of the "
                        "reading-file layout (the nearest it holds is " +
                        text.substr(start) + " MHz)");
    }
  }
  return kMaxFrequencyDecimals;  // not reached: some point failed above
}

std::string formatValueLine(const ReadingLine& point, int decimals, int frequencyDecimals) {
  return valueLine(point, decimals, frequencyDecimals).text;
}

ReadingFileText writeReadingFile(std::span<const ReadingLine> points, int decimals) {
  // Runs over all points before the first line is built, so a frequency the file cannot hold is
  // reported ahead of a bad value in an earlier point.
  const int forFrequencies = frequencyDecimals(points);
  ReadingFileText file;
  // Starts at the count asked for, so a file without points or without shortened values reports
  // that count.
  file.fewestDecimals = decimals;
  for (const ReadingLine& point : points) {
    const ValueLine line = valueLine(point, decimals, forFrequencies);
    file.bytes += line.text;
    // The first CR LF ends the value line, the second is the empty line after it.
    file.bytes += "\r\n\r\n";
    file.fewestDecimals = std::min(file.fewestDecimals, line.fewestDecimals);
    if (line.fewestDecimals < decimals) ++file.shortenedLines;
  }
  return file;
}

std::string formatReadingFile(std::span<const ReadingLine> points, int decimals) {
  return writeReadingFile(points, decimals).bytes;
}

std::string formatSettingsFile(int resultMode, int pointCount, const StandardBounds& bounds,
                               int decimals) {
  std::string line3;
  std::string defaults;
  // Values, default marks and names are matched by index, so the three arrays must keep the same
  // order.
  for (std::size_t k = 0; k < bounds.values.size(); ++k) {
    if (k > 0) line3 += ' ';
    line3 += bounds.values[k];
    if (bounds.isDefault[k]) {
      defaults += defaults.empty() ? "" : ", ";
      defaults += StandardBounds::kNames[k];
    }
  }
  // The note follows the five values, so they remain the first things on the line.
  if (!defaults.empty()) line3 += "  (defaults: " + defaults + ")";
  return std::to_string(resultMode) + "\r\n" + std::to_string(pointCount) + "\r\n" + line3 +
         "\r\n" + halfUnitOfLastDecimalText(decimals) + "\r\n";
}

namespace {

// INPUT.TXT as the free-format reading sees it.

bool isBlank(char c) {
  // CR counts as a blank so that it does not stick to the last value of a CR LF line, and a line
  // holding only CR is passed over as empty.
  return c == ' ' || c == '\t' || c == '\r';
}

// The text is a view into the scanned text, which must outlive the token; start is an offset into
// that whole text, not into the line.
struct Token {
  std::string_view text;
  std::size_t start = 0;
  int line = 0;
};

/// The first value of the first line holding one at or after `from`; `from` moves past that
/// line. Values end at a blank or a comma.
std::optional<Token> firstValueOfNextLine(std::string_view text, std::size_t& from, int& line) {
  while (from < text.size()) {
    const std::size_t lf = text.find('\n', from);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    ++line;
    std::size_t i = from;
    // Moved on before the line is searched, so whatever follows its first value is ignored: "0 7"
    // and then "50" give 0 and 50.
    from = lf == std::string_view::npos ? text.size() : lf + 1;
    while (i < end && isBlank(text[i])) ++i;
    // Empty lines are skipped but have been counted, so line numbers in messages match the file.
    if (i == end) continue;
    std::size_t stop = i;
    while (stop < end && !isBlank(text[stop]) && text[stop] != ',') ++stop;
    return Token{text.substr(i, stop - i), i, line};
  }
  return std::nullopt;
}

std::optional<long long> parseInteger(std::string_view word) {
  std::size_t i = word.empty() || (word[0] != '+' && word[0] != '-') ? 0 : 1;
  // Refuses an empty word, as a line starting with a comma gives, and a sign standing alone.
  if (i == word.size()) return std::nullopt;
  for (std::size_t k = i; k < word.size(); ++k) {
    if (word[k] < '0' || word[k] > '9') return std::nullopt;
  }
  // At most 15 digits, leading zeros included, so strtoll cannot overflow.
  if (word.size() - i > 15) return std::nullopt;
  return std::strtoll(std::string(word).c_str(), nullptr, 10);
}

std::string quotedWord(std::string_view word) {
  std::string shown;
  // Keeps a message on one readable line: a byte outside printable ASCII shows as '?', and a word
  // is cut after 40 characters.
  for (char c : word.substr(0, 40)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
  return "'" + shown + (word.size() > 40 ? "...'" : "'");
}

}  // namespace

ExistingSettings scanSettingsFile(std::string_view text) {
  std::size_t from = 0;
  int line = 0;
  // The next setting: the first value of the next line holding one, an integer.
  auto next = [&](const char* what) {
    const auto token = firstValueOfNextLine(text, from, line);
    const auto value = token ? parseInteger(token->text) : std::nullopt;
    // A missing token leaves the value empty too, so this one test covers both the end of the text
    // and a word that is no integer.
    if (!value) {
      throw LayoutError(std::string(kSettingsFile) +
                        (token ? " line " + std::to_string(token->line) : "") + ": expected " +
                        what + " (an integer), found " +
                        (token ? quotedWord(token->text) : "the end of the file"));
    }
    return std::pair{*token, *value};
  };
  ExistingSettings settings;
  settings.resultMode = next("the result mode").second;
  const auto [count, pointCount] = next("the number of points");
  settings.pointCount = pointCount;
  settings.pointCountLine = count.line;
  settings.pointCountStart = count.start;
  settings.pointCountEnd = count.start + count.text.size();
  return settings;
}

// The settings must come from scanning this very text. In "1\r\n50, x" the count spans offsets 3
// to 5, and 120 gives "1\r\n120, x"; the old end offset does not fit the new text, which has to be
// scanned again before another replacement.
std::string withPointCount(std::string_view text, const ExistingSettings& settings,
                           std::size_t pointCount) {
  return std::string(text.substr(0, settings.pointCountStart)) + std::to_string(pointCount) +
         std::string(text.substr(settings.pointCountEnd));
}

}  // namespace solbound::readingfiles
