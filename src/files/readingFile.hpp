#pragma once
// Writing the files a run reads: the reading files (SH.SC, OP.OC, LD.LD, ME.ME) and the settings
// file INPUT.TXT, and finding an existing INPUT.TXT's mode and point count where the program
// reads them. Used by the importer, the example generator and the benchmarks' cases.
//
// A value line is exactly 29 characters:
//   columns  1- 8  frequency in MHz, fixed point, right-aligned      "  1000.0", "   0.050"
//   column      9  blank
//   columns 10-19  dB value, E notation, right-aligned              "-1.2345E+1", " 1.2345E-3"
//   column     20  blank
//   columns 21-29  degree value, E notation, right-aligned          "1.2345E+2", "-1.234E+2"
// Frequencies carry the fewest decimals, one to three, that give every frequency of the file
// back within 1 ppm; a frequency whose field cannot hold that many has as many as it can.
// Each value has a one-digit signed exponent, so the exponent's sign and digit always stand in
// columns 18-19 and 28-29, where the program takes the display resolution from. A negative degree
// value with four mantissa decimals would need ten characters; it is written with three.
// Each value line is followed by an empty line; every line ends with CR LF.

#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace solbound::readingfiles {

/// A reading that the layout cannot hold. The message names the point and the value.
class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Mantissa decimals that fit the layout (1..4); 4 is the usual analyser display.
inline constexpr int kMinMantissaDecimals = 1;
inline constexpr int kMaxMantissaDecimals = 4;
/// Decimals of a frequency: at least one, at most three.
inline constexpr int kMinFrequencyDecimals = 1;
inline constexpr int kMaxFrequencyDecimals = 3;
/// The largest distance, relative to the frequency, of a written frequency from the one given.
inline constexpr double kFrequencyTolerance = 1e-6;

/// One frequency point of a reading file.
struct ReadingLine {
  double frequencyMhz = 0.0;
  double db = 0.0;       // 20 log10 of the reflection magnitude
  double degrees = 0.0;  // phase of the reflection
};

/// A frequency for a message: with the fewest decimals, one to three, that show it within
/// kFrequencyTolerance, else with six ("1000.0 MHz", "0.05 MHz", "0.010500 MHz").
std::string frequencyText(double frequencyMhz);

/// The frequency as its 8-character field holds it with at most `decimals` decimals (fewer when
/// the field has no room for them), or an empty string when not even one decimal fits.
std::string formatFrequencyField(double frequencyMhz, int decimals);

/// The decimals the frequencies of `points` are written with: the fewest from 1 to 3 that give
/// each of them back within kFrequencyTolerance. Throws LayoutError naming the first point
/// ("point N", counted from 1) whose field cannot hold it that closely, or does not hold it at all.
int frequencyDecimals(std::span<const ReadingLine> points);

/// Takes a point, the mantissa decimals (kMinMantissaDecimals..kMaxMantissaDecimals) and the
/// frequency decimals and gives its 29-character value line without line end. Throws LayoutError
/// naming the frequency when a value cannot stand in its columns: not finite (a magnitude of 0
/// gives -inf dB), an exponent that needs two digits, or a frequency that does not fit.
std::string formatValueLine(const ReadingLine& point, int decimals, int frequencyDecimals = 1);

/// A reading file's bytes and the fewest mantissa decimals any of its values carries: fewer than
/// asked where a value is too wide for its field with them (a negative degree value with four).
struct ReadingFileText {
  std::string bytes;
  int fewestDecimals = kMaxMantissaDecimals;
  std::size_t shortenedLines = 0;  // value lines with a value of fewer decimals than asked
};

/// Takes all points of one file and gives the file's bytes: value line, empty line, CR LF each,
/// the frequencies with frequencyDecimals(points) decimals; and the decimals the values carry.
ReadingFileText writeReadingFile(std::span<const ReadingLine> points, int decimals);

/// The bytes of writeReadingFile alone.
std::string formatReadingFile(std::span<const ReadingLine> points, int decimals);

/// The five bounds of the standards (line 3 of INPUT.TXT), in the file's order, as the text that
/// is written; each must be a real in the program's free format. A bound left at its default is
/// marked so, and the settings file says which ones are.
struct StandardBounds {
  static constexpr std::array<const char*, 5> kNames = {
      "short deviation", "load radius", "open deviation", "short phase", "open phase"};
  std::array<std::string, 5> values = {"0.01", "0.02", "0.01", "1.0", "1.0"};
  std::array<bool, 5> isDefault = {true, true, true, true, true};
};

/// Takes the result mode (0 or 1), the point count, the bounds and the mantissa decimals of the
/// reading files and gives the four lines of INPUT.TXT (line 4 the resolution factor,
/// halfUnitOfLastDecimalText(decimals)), each ending with CR LF. When some bounds
/// are defaults, line 3 names them after the five values ("  (defaults: load radius)"); the
/// program reads only the five values of that line.
std::string formatSettingsFile(int resultMode, int pointCount, const StandardBounds& bounds,
                               int decimals);

/// What an existing INPUT.TXT says, read as the program reads it: the result mode is the first
/// value of the first line holding one, the point count the first value of the next such line.
struct ExistingSettings {
  long long resultMode = 0;
  long long pointCount = 0;
  int pointCountLine = 0;           // line number, from 1
  std::size_t pointCountStart = 0;  // where the count's digits (and sign) stand in the text
  std::size_t pointCountEnd = 0;
};

/// Takes the text of INPUT.TXT and gives its mode and point count; throws LayoutError naming the
/// line ("INPUT.TXT line 2: expected the number of points (an integer), found '12abc'") when
/// either is missing or not an integer.
ExistingSettings scanSettingsFile(std::string_view text);

/// The text with the point count replaced by `pointCount`, every other byte kept.
std::string withPointCount(std::string_view text, const ExistingSettings& settings,
                           std::size_t pointCount);

}  // namespace solbound::readingfiles
