#include "readingFileWriter.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "importError.hpp"

namespace solbound::importer {
namespace {

constexpr std::size_t kFrequencyWidth = 8;
constexpr std::size_t kDbWidth = 10;
constexpr std::size_t kDegreeWidth = 9;

std::string printf1(const char* format, double value) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string describeFrequency(double frequencyMhz) {
  return printf1("%.1f MHz", frequencyMhz);
}

/// E notation with `decimals` mantissa decimals and a one-digit exponent ("-1.2345E+1"), or
/// an empty string when the exponent needs two digits. printf's own exponent has at least two
/// digits and already reflects a rounding carry (9.99996 -> 1.0000E+01).
std::string oneDigitExponent(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*E", decimals, value);
  std::string_view text(buffer);
  const std::size_t e = text.find('E');
  const long exponent = std::strtol(buffer + e + 1, nullptr, 10);
  if (exponent < -9 || exponent > 9) return {};
  std::string result(text.substr(0, e + 2));  // mantissa, 'E' and the exponent's sign
  result += static_cast<char>('0' + std::labs(exponent));
  return result;
}

std::string field(double value, int decimals, std::size_t width, std::string_view what,
                  double frequencyMhz) {
  if (!std::isfinite(value)) {
    std::string message = "at " + describeFrequency(frequencyMhz) + " the " + std::string(what) +
                          " is " + printf1("%g", value);
    if (what == "dB value" && value < 0) message += " (a reflection magnitude of 0)";
    throw ImportError(message + "; it cannot be written in the reading-file layout");
  }
  std::string text = oneDigitExponent(value, decimals);
  // Only a negative degree value with four decimals is too wide; it gives up its last decimal.
  if (text.size() > width) text = oneDigitExponent(value, decimals - 1);
  if (text.empty()) {
    throw ImportError("at " + describeFrequency(frequencyMhz) + " the " + std::string(what) + " " +
                      printf1("%.6E", value) +
                      " needs a two-digit exponent; the reading-file layout holds one digit");
  }
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string formatValueLine(const ReadingLine& point, int decimals) {
  if (decimals < kMinMantissaDecimals || decimals > kMaxMantissaDecimals) {
    throw ImportError("mantissa decimals must be from 1 to 4, not " + std::to_string(decimals));
  }
  const std::string frequency = printf1("%8.1f", point.frequencyMhz);
  if (!std::isfinite(point.frequencyMhz) || frequency.size() > kFrequencyWidth) {
    throw ImportError("the frequency " + describeFrequency(point.frequencyMhz) +
                      " does not fit in the 8 characters of the reading-file layout");
  }
  return frequency + ' ' + field(point.db, decimals, kDbWidth, "dB value", point.frequencyMhz) +
         ' ' + field(point.degrees, decimals, kDegreeWidth, "degree value", point.frequencyMhz);
}

std::string formatReadingFile(std::span<const ReadingLine> points, int decimals) {
  std::string bytes;
  for (const ReadingLine& point : points) {
    bytes += formatValueLine(point, decimals);
    bytes += "\r\n\r\n";
  }
  return bytes;
}

}  // namespace solbound::importer
