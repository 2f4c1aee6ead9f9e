/*
 * Turns one-port Touchstone text into points in MHz, together with the format of their pairs and
 * the reference resistance. The file reader loads all bytes and passes them to the text parser,
 * which runs a new Parser object over them. That object cuts comments and blanks off each line and
 * then decides by flags set on earlier lines, and after those by the first character, how to treat
 * the rest. Checks that need the whole text come last. The first refusal throws ImportError and
 * ends the parse, so no partial data is returned.
 */
#include "touchstoneReader.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "importError.hpp"

namespace solbound::importer {
namespace {

std::string lowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// The carriage return counts as blank, so trim removes it from lines that end with CR LF.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The words are views into the caller's text and must not outlive it.
std::vector<std::string_view> splitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

/// The word in single quotes for a message: at most 40 characters of it, bytes that are not
/// printable shown as '?'.
std::string quoted(std::string_view word) {
  constexpr std::size_t kShown = 40;
  std::string result = "'";
  for (char c : word.substr(0, kShown)) {
    // isprint is undefined for negative values, which a plain char can hold, hence the cast.
    result += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  }
  if (word.size() > kShown) result += "...";
  result += '\'';
  return result;
}

/// The whole word as a finite number, or nothing.
std::optional<double> parseNumber(std::string_view word) {
  double value = 0.0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  // from_chars stops at the first character that does not fit, so "1.5x" leaves stop before end
  // and is refused. It also accepts "inf" and "nan", which the isfinite test turns away.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

/// The whole word as a non-negative integer, or nothing.
std::optional<std::size_t> parseCount(std::string_view word) {
  std::size_t value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  // An unsigned target takes no minus sign, so "-1" fails here, as does a count too large for
  // size_t.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

/// Keyword name in lower case with single blanks: "[Number  of Ports]" -> "number of ports".
std::string keywordName(std::string_view inside) {
  std::string name;
  for (std::string_view word : splitWords(inside)) {
    if (!name.empty()) name += ' ';
    name += lowerCase(word);
  }
  return name;
}

/// The N of a name ending in ".sNp", or nothing for any other name.
std::optional<int> portsFromExtension(const std::string& name) {
  const std::string extension = lowerCase(std::filesystem::path(name).extension().string());
  // The shortest match is ".s1p" with 4 characters. The digits between 's' and 'p' must all be
  // consumed: ".s12p" gives 12, ".snp" gives nothing.
  if (extension.size() < 4 || extension[1] != 's' || extension.back() != 'p') return std::nullopt;
  int ports = 0;
  const char* first = extension.data() + 2;
  const char* last = extension.data() + extension.size() - 1;
  const auto [stop, error] = std::from_chars(first, last, ports);
  if (error != std::errc() || stop != last) return std::nullopt;
  return ports;
}

// One object parses one text: flags and points accumulate over the lines, and parse moves data_
// out at the end.
class Parser {
 public:
  explicit Parser(const std::string& name) : name_(name) {}

  TouchstoneData parse(std::string_view text) {
    // Only a name that states another port count is refused here; a name such as "short.txt"
    // passes, and the content decides.
    if (const auto ports = portsFromExtension(name_); ports && *ports != 1) {
      throw ImportError(name_ + ": the name says " + std::to_string(*ports) +
                        "-port data; only one-port (.s1p) files can be imported");
    }
    while (!ended_ && !text.empty()) {
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      // A last line without a newline leaves end at npos; the line is then the whole rest, and the
      // emptied text ends the loop.
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      // Counted before blank and comment lines are dropped, so messages give the line number an
      // editor shows.
      ++lineNumber_;
      line = trim(line.substr(0, line.find('!')));
      if (!line.empty()) parseLine(line);
    }
    finish();
    return std::move(data_);
  }

 private:
  [[noreturn]] void fail(const std::string& message) const {
    throw ImportError(name_ + ": line " + std::to_string(lineNumber_) + ": " + message);
  }

  void parseLine(std::string_view line) {
    // Comes before every other test, so free text in the information block is never taken for data
    // or keywords.
    if (inInformation_) {
      if (line.front() == '[' &&
          keywordName(line.substr(1, line.find(']') - 1)) == "end information") {
        inInformation_ = false;
      }
      return;
    }
    // The value of a bare [Reference] stands on the next line that is not blank or a comment. The
    // flag is cleared first, so exactly one line is taken this way.
    if (referencePending_) {
      referencePending_ = false;
      setReference(splitWords(line).front());
      return;
    }
    if (line.front() == '#') return parseOptionLine(line.substr(1));
    if (line.front() == '[') return parseKeyword(line);
    parseDataLine(line);
  }

  void parseOptionLine(std::string_view options) {
    // Unit and format apply to points as they are stored or later read, so they must be settled
    // before the first point. This test precedes the next one: a second option line is ignored
    // before the data but refused after it.
    if (!data_.points.empty()) fail("option line after the first data line");
    if (sawOptionLine_) return;  // only the first option line counts
    sawOptionLine_ = true;
    const std::vector<std::string_view> words = splitWords(options);
    // The words may come in any order and case: "MHz S RI R 75" sets the factor to 1, the format
    // to real and imaginary, and the reference to 75 ohms.
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string word = lowerCase(words[i]);
      if (word == "hz") {
        unitMhz_ = 1e-6;
      } else if (word == "khz") {
        unitMhz_ = 1e-3;
      } else if (word == "mhz") {
        unitMhz_ = 1.0;
      } else if (word == "ghz") {
        unitMhz_ = 1e3;
      } else if (word == "s") {
      } else if (word == "y" || word == "z" || word == "h" || word == "g") {
        fail("parameter " + std::string(words[i]) +
             ": only S-parameter (reflection) data can be imported");
      } else if (word == "ri") {
        data_.format = DataFormat::kRealImaginary;
      } else if (word == "ma") {
        data_.format = DataFormat::kMagnitudeAngle;
      } else if (word == "db") {
        data_.format = DataFormat::kDbAngle;
      } else if (word == "r") {
        if (i + 1 == words.size()) fail("the option R has no reference resistance after it");
        // Advancing i consumes the resistance, which the loop would otherwise refuse as an unknown
        // word.
        setReference(words[++i]);
      } else {
        fail("unknown word " + quoted(words[i]) + " in the option line");
      }
    }
  }

  void setReference(std::string_view word) {
    const auto ohms = parseNumber(word);
    if (!ohms || *ohms <= 0.0) {
      fail("the reference resistance " + quoted(word) + " is not a positive number");
    }
    data_.referenceOhms = *ohms;
  }

  void parseKeyword(std::string_view line) {
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) fail("keyword without a closing ']'");
    const std::string name = keywordName(line.substr(1, close - 1));
    const std::string_view argument = trim(line.substr(close + 1));
    std::string shown(line.substr(0, close + 1));  // the keyword as written, for messages
    if (name == "version") {
      const auto version = parseNumber(argument);
      if (!version || *version < 2.0 || *version >= 3.0) {
        fail("Touchstone version " + quoted(argument) +
             " is not supported; version 2.0 and 2.1 files are");
      }
      // Turns on the keyword checks in parseDataLine; a file without [Version] is read without
      // them.
      version2_ = true;
    } else if (name == "number of ports") {
      // An empty optional is unequal to 1, so a malformed count is refused by the same test as a
      // wrong one.
      if (parseCount(argument) != std::size_t{1}) {
        fail("[Number of Ports] " + std::string(argument) +
             ": only one-port (S11) files can be imported");
      }
      portsDeclared_ = true;
    } else if (name == "number of frequencies") {
      declaredFrequencies_ = parseCount(argument);
      if (!declaredFrequencies_ || *declaredFrequencies_ == 0) {
        fail("[Number of Frequencies] " + quoted(argument) + " is not a positive integer");
      }
    } else if (name == "reference") {
      if (argument.empty()) {
        referencePending_ = true;
      } else {
        setReference(splitWords(argument).front());
      }
    } else if (name == "matrix format") {
      // The value is checked but not stored: a one-port matrix has a single entry, which is the
      // same in all three forms.
      const std::string value = lowerCase(argument);
      if (value != "full" && value != "lower" && value != "upper") {
        fail("[Matrix Format] " + quoted(argument) + " is not Full, Lower or Upper");
      }
    } else if (name == "network data") {
      inNetworkData_ = true;
    } else if (name == "begin information") {
      inInformation_ = true;
    } else if (name == "end") {
      // Stops the loop in parse; text after [End] is not read.
      ended_ = true;
    } else if (name == "two-port data order") {
      fail(shown + " belongs to two-port data; only one-port files can be imported");
    } else if (name == "mixed-mode order") {
      fail(shown + " belongs to mixed-mode data; only one-port files can be imported");
    } else if (name == "number of noise frequencies" || name == "noise data") {
      fail(shown + ": noise data is not one-port S-parameter data");
    } else {
      fail("unknown keyword " + shown);
    }
  }

  void parseDataLine(std::string_view line) {
    if (version2_ && !portsDeclared_) fail("[Number of Ports] is missing before the data");
    if (version2_ && !inNetworkData_) fail("data before [Network Data]");
    const std::vector<std::string_view> words = splitWords(line);
    double values[3] = {};
    // Numbers are checked before the word count, so a stray word is reported as such. A line of
    // nine numbers passes this loop and fails the count test below.
    for (std::size_t i = 0; i < words.size() && i < 3; ++i) {
      const auto value = parseNumber(words[i]);
      if (!value) fail(quoted(words[i]) + " is not a finite number");
      values[i] = *value;
    }
    if (words.size() != 3) {
      fail("a one-port data line holds a frequency and one S11 pair (3 numbers), this one " +
           std::to_string(words.size()) + "; only one-port files can be imported");
    }
    if (values[0] < 0.0) fail("negative frequency " + std::string(words[0]));
    const double frequencyMhz = toMhz(values[0]);
    // Frequencies must rise strictly, compared in MHz as stored; a repeated frequency is refused
    // too.
    if (!data_.points.empty() && !(frequencyMhz > data_.points.back().frequencyMhz)) {
      fail("frequency " + std::string(words[0]) + " is not above the one of the line before");
    }
    data_.points.push_back({frequencyMhz, values[1], values[2]});
  }

  /// Division by the exact powers of ten keeps a frequency given in Hz or kHz correctly rounded.
  double toMhz(double value) const {
    // Exact comparison works because unitMhz_ is assigned from these same literals. For GHz the
    // factor 1e3 is exact, so 2.5 gives 2500 by multiplication.
    if (unitMhz_ == 1e-6) return value / 1e6;
    if (unitMhz_ == 1e-3) return value / 1e3;
    return value * unitMhz_;
  }

  // Runs after the last line, since a missing value, an empty file or a wrong point total shows
  // only then.
  void finish() {
    if (referencePending_) fail("[Reference] without a value");
    if (data_.points.empty()) {
      throw ImportError(name_ + ": no data points; a one-port Touchstone file was expected");
    }
    // Applies only when the file declared a count; the optional stays empty otherwise.
    if (declaredFrequencies_ && *declaredFrequencies_ != data_.points.size()) {
      throw ImportError(name_ + ": [Number of Frequencies] says " +
                        std::to_string(*declaredFrequencies_) + ", the file holds " +
                        std::to_string(data_.points.size()) + " data lines");
    }
  }

  // A reference, not a copy: the name passed to the constructor must outlive the parser.
  const std::string& name_;
  TouchstoneData data_;
  int lineNumber_ = 0;
  double unitMhz_ = 1e3;  // GHz unless the option line says otherwise
  bool sawOptionLine_ = false;
  bool version2_ = false;
  bool portsDeclared_ = false;
  bool inNetworkData_ = false;
  bool inInformation_ = false;
  bool referencePending_ = false;
  bool ended_ = false;
  std::optional<std::size_t> declaredFrequencies_;
};

}  // namespace

TouchstoneData parseTouchstone(std::string_view text, const std::string& name) {
  return Parser(name).parse(text);
}

TouchstoneData readTouchstoneFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ImportError(path.string() + ": cannot be opened");
  // Braces are needed: with parentheses this line would declare a function.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw ImportError(path.string() + ": cannot be read");
  return parseTouchstone(text, path.string());
}

}  // namespace solbound::importer
