#pragma once
// Writing readings in the reading-file layout (SH.SC, OP.OC, LD.LD, ME.ME).
//
// A value line is exactly 29 characters:
//   columns  1- 8  frequency in MHz, %8.1f                          "  1000.0"
//   column      9  blank
//   columns 10-19  dB value, E notation, right-aligned              "-1.2345E+1", " 1.2345E-3"
//   column     20  blank
//   columns 21-29  degree value, E notation, right-aligned          "1.2345E+2", "-1.234E+2"
// Each value has a one-digit signed exponent, so the exponent's sign and digit always stand in
// columns 18-19 and 28-29, where the program takes the display resolution from. A negative degree
// value with four mantissa decimals would need ten characters; it is written with three.
// Each value line is followed by an empty line; every line ends with CR LF.

#include <span>
#include <string>

namespace solbound::importer {

/// Mantissa decimals that fit the layout (1..4); 4 is the usual analyser display.
inline constexpr int kMinMantissaDecimals = 1;
inline constexpr int kMaxMantissaDecimals = 4;

/// One frequency point of a reading file.
struct ReadingLine {
  double frequencyMhz = 0.0;
  double db = 0.0;       // 20 log10 of the reflection magnitude
  double degrees = 0.0;  // phase of the reflection
};

/// Takes a point and the mantissa decimals (kMinMantissaDecimals..kMaxMantissaDecimals) and gives
/// its 29-character value line without line end. Throws ImportError naming the frequency when a
/// value cannot stand in its columns: not finite (a magnitude of 0 gives -inf dB), an exponent
/// that needs two digits, or a frequency that does not fit in 8 characters.
std::string formatValueLine(const ReadingLine& point, int decimals);

/// Takes all points of one file and gives the file's bytes: value line, empty line, CR LF each.
std::string formatReadingFile(std::span<const ReadingLine> points, int decimals);

}  // namespace solbound::importer
