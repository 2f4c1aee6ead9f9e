/*
 * Turns the text of a Touchstone file into the frequencies and reflection pairs of one port, and
 * throws TouchstoneError for input it refuses. readTouchstoneFile loads a file and hands its text
 * to parseTouchstone, which runs a Parser over it once. The Parser goes line by line and picks a
 * handler from the first character and from the state that earlier lines left, so an option line
 * or keyword has to come before the data it describes. Numbers gather in record_ until a frequency
 * is complete, then takeRecord keeps the chosen pair. Checks that need the whole file wait for
 * finish().
 */
#include "touchstone.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "files/freeFormatReader.hpp"
#include "files/wholeFile.hpp"

namespace solbound::importer {
namespace {

std::string lowerCase(std::string_view text) {
  std::string result(text);
  // The cast matters: std::tolower is undefined for negative values, which a plain char may hold
  // for bytes above 127.
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

bool isBlank(char c) {
  // The carriage return counts as blank so that lines ending in CR LF lose it in trim; the line
  // feed is already gone when the text is cut into lines.
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> splitWords(std::string_view text) {
  // The words are views into `text` and stay valid no longer than the characters behind it.
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    // Trailing blanks leave i == start at the end of the text; the test keeps that from adding an
    // empty word.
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
  // A word must be used up entirely, so "5x" is refused, as is "1e999", which is out of range.
  // from_chars also reads "inf" and "nan", hence the isfinite test.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

/// The whole word as a non-negative integer, or nothing.
std::optional<std::size_t> parseCount(std::string_view word) {
  // The unsigned type makes from_chars refuse a minus sign. Zero passes, so callers that need a
  // positive count test for it themselves.
  std::size_t value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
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
  // The extension includes its dot, so the shortest match is ".s2p" with 4 characters. The digits
  // lie between ".s" and the final "p": ".s12p" gives 12, which parse() then refuses, while ".snp"
  // has no number and gives nothing.
  if (extension.size() < 4 || extension[1] != 's' || extension.back() != 'p') return std::nullopt;
  int ports = 0;
  const char* first = extension.data() + 2;
  const char* last = extension.data() + extension.size() - 1;
  const auto [stop, error] = std::from_chars(first, last, ports);
  if (error != std::errc() || stop != last) return std::nullopt;
  return ports;
}

// pairsPerFrequency(), takeRecord() and finish() distinguish just one and two ports, so raising
// this limit alone would misread larger files.
constexpr int kMaxPorts = 2;

// Holds the state of a single pass over one text. parse() moves the result out and resets nothing,
// so each text needs a new Parser.
class Parser {
 public:
  Parser(const std::string& name, int port) : name_(name), port_(port) {}

  TouchstoneData parse(std::string_view text) {
    if (const auto ports = portsFromExtension(name_); ports) {
      // This runs before any line is read, so a name such as "x.s4p" is refused whatever its
      // [Number of Ports] says. A count of 1 or 2 from the name is a starting value that the
      // keyword may replace.
      if (*ports < 1 || *ports > kMaxPorts) {
        throw TouchstoneError(name_ + ": the name says " + std::to_string(*ports) +
                              "-port data; only one-port (.s1p) and two-port (.s2p) files can "
                              "be imported");
      }
      data_.ports = *ports;
    }
    while (!ended_ && !text.empty()) {
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      // A last line without a line feed is still parsed: find gives npos, the line takes the rest
      // and the text becomes empty, which ends the loop.
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      // Counted before blank and comment lines are dropped, so that the numbers in messages match
      // the file, starting at 1.
      ++lineNumber_;
      line = trim(line.substr(0, line.find('!')));
      if (!line.empty()) parseLine(line);
    }
    finish();
    return std::move(data_);
  }

 private:
  [[noreturn]] void fail(const std::string& message) const {
    throw TouchstoneError(name_ + ": line " + std::to_string(lineNumber_) + ": " + message);
  }

  void parseLine(std::string_view line) {
    // Tested first because the text of an information block is free: a line in it that starts with
    // '#', '[' or a digit must not reach the other handlers.
    if (inInformation_) {
      if (line.front() == '[' &&
          keywordName(line.substr(1, line.find(']') - 1)) == "end information") {
        inInformation_ = false;
      }
      return;
    }
    if (referencesWanted_ > 0) {
      // The resistances of [Reference] end at the next keyword or option line.
      if (references_.empty() || (line.front() != '[' && line.front() != '#')) {
        // With no resistance read yet, even a keyword line comes here, and reference() refuses it
        // as not a number. Once there is at least one, a keyword or option line ends the list
        // early, and the single value then serves both ports.
        return takeReferences(line);
      }
      referencesWanted_ = 0;
    }
    if (line.front() == '#') return parseOptionLine(line.substr(1));
    if (line.front() == '[') return parseKeyword(line);
    parseDataLine(line);
  }

  void parseOptionLine(std::string_view options) {
    if (!data_.points.empty()) fail("option line after the first data line");
    // Later option lines are skipped without looking at their words, but the test above still
    // refuses one that follows a data point.
    if (sawOptionLine_) return;  // only the first option line counts
    sawOptionLine_ = true;
    const std::vector<std::string_view> words = splitWords(options);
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
        // The increment consumes the resistance, which would otherwise come up next as an unknown
        // word. The single value stands for all ports until a [Reference] replaces it.
        references_.assign(1, reference(words[++i]));
      } else {
        fail("unknown word " + quoted(words[i]) + " in the option line");
      }
    }
  }

  double reference(std::string_view word) const {
    const auto ohms = parseNumber(word);
    if (!ohms || *ohms <= 0.0) {
      fail("the reference resistance " + quoted(word) + " is not a positive number");
    }
    return *ohms;
  }

  /// [Reference] gives one resistance per port; they may go on over the next lines.
  void takeReferences(std::string_view line) {
    for (std::string_view word : splitWords(line)) {
      if (referencesWanted_ == 0) fail("more reference resistances than ports");
      references_.push_back(reference(word));
      --referencesWanted_;
    }
  }

  void parseKeyword(std::string_view line) {
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) fail("keyword without a closing ']'");
    const std::string name = keywordName(line.substr(1, close - 1));
    const std::string_view argument = trim(line.substr(close + 1));
    const std::string shown(line.substr(0, close + 1));  // the keyword as written, for messages
    // Each keyword is offered to the network group first; the section group ends in a failure, so
    // an unknown keyword cannot pass unnoticed.
    if (!takeNetworkKeyword(name, argument)) takeSectionKeyword(name, shown, argument);
  }

  /// The keywords that describe the network data; false for any other.
  bool takeNetworkKeyword(const std::string& name, std::string_view argument) {
    if (name == "version") {
      const auto version = parseNumber(argument);
      if (!version || *version < 2.0 || *version >= 3.0) {
        fail("Touchstone version " + quoted(argument) +
             " is not supported; version 2.0 and 2.1 files are");
      }
      // From here on the data needs [Number of Ports] and [Network Data] before it, and a
      // frequency that does not rise is an error instead of the start of noise parameters.
      version2_ = true;
    } else if (name == "number of ports") {
      const auto ports = parseCount(argument);
      if (!ports || *ports < 1 || *ports > std::size_t{kMaxPorts}) {
        fail("[Number of Ports] " + std::string(argument) +
             ": only one-port and two-port files can be imported");
      }
      data_.ports = static_cast<int>(*ports);
      portsDeclared_ = true;
    } else if (name == "number of frequencies") {
      declaredFrequencies_ = parseCount(argument);
      if (!declaredFrequencies_ || *declaredFrequencies_ == 0) {
        fail("[Number of Frequencies] " + quoted(argument) + " is not a positive integer");
      }
    } else if (name == "reference") {
      // Drops the resistance of the option line, so [Reference] wins over an earlier R. How many
      // values to expect follows from the port count known at this point.
      references_.clear();
      referencesWanted_ = static_cast<std::size_t>(data_.ports);
      takeReferences(argument);
    } else if (name == "matrix format") {
      const std::string value = lowerCase(argument);
      if (value != "full" && value != "lower" && value != "upper") {
        fail("[Matrix Format] " + quoted(argument) + " is not Full, Lower or Upper");
      }
      // Lower and Upper need no telling apart: both hold three pairs with S11 first and S22 last.
      triangular_ = value != "full";
    } else {
      return false;
    }
    return true;
  }

  /// The keywords of the file's sections and of data that cannot be imported.
  void takeSectionKeyword(const std::string& name, const std::string& shown,
                          std::string_view argument) {
    if (name == "network data") {
      inNetworkData_ = true;
    } else if (name == "begin information") {
      inInformation_ = true;
    } else if (name == "end") {
      ended_ = true;
    } else if (name == "two-port data order") {
      if (data_.ports != 2) fail(shown + " belongs to two-port data; this file has one port");
      // The value is checked but not stored, since the order of S12 and S21 does not move S11 or
      // S22.
      const std::string value = lowerCase(argument);
      if (value != "12_21" && value != "21_12")
        fail(shown + " " + quoted(argument) + " is not 12_21 or 21_12");
    } else if (name == "mixed-mode order") {
      fail(shown + " belongs to mixed-mode data; only single-ended S-parameters can be imported");
    } else if (name == "number of noise frequencies" || name == "noise data") {
      fail(shown + ": noise data is not one-port S-parameter data");
    } else {
      fail("unknown keyword " + shown);
    }
  }

  void parseDataLine(std::string_view line) {
    if (version2_ && !portsDeclared_) fail("[Number of Ports] is missing before the data");
    if (version2_ && !inNetworkData_) fail("data before [Network Data]");
    // Asked at the data and not at the start, because a keyword may still have changed the port
    // count. The message has no line number, as the choice concerns the whole file.
    if (data_.ports == 2 && port_ == 0) {
      throw TouchstoneError(name_ +
                            ": two-port data; --port 1 (S11) or --port 2 (S22) says which "
                            "reflection to import");
    }
    const std::vector<std::string_view> words = splitWords(line);
    if (data_.ports == 1 && words.size() != 3) {
      fail("a one-port data line holds a frequency and one S11 pair (3 numbers), this one " +
           std::to_string(words.size()));
    }
    // Has to come before the numbers are stored, or the noise parameters would be gathered as
    // another network frequency.
    if (startsVersion1Noise(words)) {
      ended_ = true;  // the noise parameters that follow are not read
      return;
    }
    // Gives 3 numbers for one port, 9 for a full two-port matrix and 7 for a triangular one.
    const std::size_t wanted = 1 + 2 * pairsPerFrequency();
    for (std::string_view word : words) {
      const auto value = parseNumber(word);
      if (!value) fail(quoted(word) + " is not a finite number");
      if (record_.empty()) firstWord_ = std::string(word);
      record_.push_back(*value);
    }
    // A frequency must end at the end of a line. With 9 wanted, two lines of 5 numbers make 10,
    // and the message reports 1 more.
    if (record_.size() > wanted) {
      fail("the numbers of one frequency end within this line, which holds " +
           std::to_string(record_.size() - wanted) + " more; a two-port frequency has " +
           std::to_string(wanted) + " (the frequency and " + std::to_string(pairsPerFrequency()) +
           " pairs)");
    }
    if (record_.size() == wanted) takeRecord();
  }

  /// In a version 1 two-port file the noise parameters follow the network data; their first
  /// line is the first one whose frequency is not above the last network frequency.
  bool startsVersion1Noise(const std::vector<std::string_view>& words) const {
    // An unfinished record means that this line continues a frequency, so its first word is no
    // frequency and must not be compared. After a point at 2 GHz, a new line starting with 2 or 1
    // begins the noise parameters; a first word that is no number gives false and is refused by
    // parseDataLine.
    if (version2_ || data_.ports != 2 || !record_.empty() || data_.points.empty()) return false;
    const auto frequency = parseNumber(words.front());
    return frequency && !(toMhz(*frequency) > data_.points.back().frequencyMhz);
  }

  std::size_t pairsPerFrequency() const {
    if (data_.ports == 1) return 1;
    return triangular_ ? 3 : 4;
  }

  /// The frequency and the pair of the chosen port: S11 comes first and S22 last in every
  /// two-port order.
  void takeRecord() {
    if (record_[0] < 0.0) fail("negative frequency " + firstWord_);
    const double frequencyMhz = toMhz(record_[0]);
    if (!data_.points.empty() && !(frequencyMhz > data_.points.back().frequencyMhz)) {
      fail("frequency " + firstWord_ + " is not above the one before");
    }
    // Index 0 is the frequency, so S11 starts at 1. S22 is the last pair: index 7 of 9 numbers, or
    // 5 of 7.
    const std::size_t pair = data_.ports == 2 && port_ == 2 ? record_.size() - 2 : 1;
    data_.points.push_back({frequencyMhz, record_[pair], record_[pair + 1]});
    // Emptying the record marks the next data line as the start of a new frequency.
    record_.clear();
  }

  /// Division by the exact powers of ten keeps a frequency given in Hz or kHz correctly rounded.
  double toMhz(double value) const {
    // 1e-6 and 1e-3 have no exact double, while 1e6 and 1e3 do, so dividing rounds once. The
    // equality tests hold because unitMhz_ is set from these same literals.
    if (unitMhz_ == 1e-6) return value / 1e6;
    if (unitMhz_ == 1e-3) return value / 1e3;
    return value * unitMhz_;
  }

  // Runs after the last line, after [End] and after the start of noise parameters, so a frequency
  // cut short by [End] is refused too.
  void finish() {
    if (referencesWanted_ > 0 && references_.empty()) fail("[Reference] without a value");
    if (!record_.empty()) fail("the file ends within the numbers of frequency " + firstWord_);
    if (data_.points.empty()) {
      throw TouchstoneError(name_ + ": no data points; a Touchstone file was expected");
    }
    if (declaredFrequencies_ && *declaredFrequencies_ != data_.points.size()) {
      throw TouchstoneError(name_ + ": [Number of Frequencies] says " +
                            std::to_string(*declaredFrequencies_) + ", the file holds " +
                            std::to_string(data_.points.size()) + " frequencies");
    }
    // One resistance for all ports, or one per port.
    if (!references_.empty()) {
      // For port 2 the last entry fits both cases: 50 and 75 give 75, a lone 50 gives 50. Without
      // any entry the default of TouchstoneData stays.
      const std::size_t index = data_.ports == 2 && port_ == 2 ? references_.size() - 1 : 0;
      data_.referenceOhms = references_[index];
    }
  }

  // A reference, not a copy: the string given to the constructor must outlive the Parser.
  const std::string& name_;
  const int port_;
  TouchstoneData data_;
  std::vector<double> record_;  // the numbers of the frequency being read
  std::string firstWord_;       // its frequency as written
  std::vector<double> references_;
  // Resistances that [Reference] may still take; while above 0, the next lines are read as its
  // continuation.
  std::size_t referencesWanted_ = 0;
  bool triangular_ = false;
  int lineNumber_ = 0;
  double unitMhz_ = 1e3;  // GHz unless the option line says otherwise
  bool sawOptionLine_ = false;
  bool version2_ = false;
  bool portsDeclared_ = false;
  bool inNetworkData_ = false;
  bool inInformation_ = false;
  bool ended_ = false;
  std::optional<std::size_t> declaredFrequencies_;
};

}  // namespace

TouchstoneData parseTouchstone(std::string_view text, const std::string& name, int port) {
  // The temporary Parser lives until the end of this expression, within the lifetime of `name`, to
  // which it refers.
  return Parser(name, port).parse(text);
}

TouchstoneData readTouchstoneFile(const std::filesystem::path& path, int port) {
  std::string text;
  std::string reason;
  // AT_FDCWD makes a relative path count from the current directory.
  if (!readWholeFile(AT_FDCWD, path.c_str(), text, reason)) {
    throw TouchstoneError(path.string() + ": cannot be read: " + reason);
  }
  // The path serves as the name, so its extension sets the initial port count and messages show
  // the path as given.
  return parseTouchstone(text, path.string(), port);
}

}  // namespace solbound::importer
