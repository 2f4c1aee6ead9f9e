#include "analyserModel.hpp"

#include "example/analyserModel.hpp"

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string_view>

namespace solbound::bench {
namespace {

using example::Reflection;

constexpr double kFirstMhz = 10.0;
constexpr double kLastMhz = 4000.0;
// Goes to the reading files and the settings file alike, so both are laid out for the same
// precision.
constexpr int kDecimals = 4;

/// E notation with `decimals` mantissa decimals and a one-digit exponent ("-1.2345E+1"); empty
/// when the exponent needs two digits.
std::string oneDigitExponent(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*E", decimals, value);
  const std::string_view text(buffer);
  const std::size_t e = text.find('E');
  const long exponent = std::strtol(buffer + e + 1, nullptr, 10);
  if (exponent < -9 || exponent > 9) return {};
  std::string result(text.substr(0, e + 2));
  result += static_cast<char>('0' + std::labs(exponent));
  return result;
}

/// The value right-justified in `width` characters; a value too wide with four decimals gives
/// up its last one, as the reading-file writer of the tools does.
std::string field(double value, std::size_t width) {
  std::string text = oneDigitExponent(value, kDecimals);
  if (text.size() > width) text = oneDigitExponent(value, kDecimals - 1);
  if (text.empty() || !std::isfinite(value)) {
    throw std::runtime_error("a reading does not fit the reading-file layout");
  }
  return std::string(width - text.size(), ' ') + text;
}

/// Value line: frequency in characters 1-8, dB value in 10-19, degree value in 21-29; then the
/// empty line that follows every value line.
void appendPoint(std::string& file, double frequencyMhz, Reflection m) {
  char frequency[32];
  std::snprintf(frequency, sizeof frequency, "%8.1f", frequencyMhz);
  file += frequency;
  file += ' ';
  file += field(20.0 * std::log10(std::abs(m)), 10);
  file += ' ';
  file += field(std::atan2(m.imag(), m.real()) * 180.0 / std::numbers::pi, 9);
  file += "\r\n\r\n";
}

}  // namespace

CaseFiles makeCase(int points, int pointCount, int resultMode) {
  if (points < 1 || points > int(kLastMhz - kFirstMhz) + 1) {
    throw std::runtime_error("the frequency grid holds 1 to 3991 points");
  }
  CaseFiles files;
  for (int k = 0; k < points; ++k) {
    const double ratio = points == 1 ? 0.0 : double(k) / (points - 1);
    const double f = std::round(kFirstMhz + (kLastMhz - kFirstMhz) * ratio);
    const example::ModelReadings m = example::modelReadings(f);
    appendPoint(files.shortReadings, f, m.shortReading);
    appendPoint(files.openReadings, f, m.openReading);
    appendPoint(files.loadReadings, f, m.loadReading);
    appendPoint(files.deviceReadings, f, m.deviceReading);
  }
  // The bounds of the standards and the resolution factor of the example: half a unit in the
  // last of four mantissa decimals.
  files.input = std::to_string(resultMode) + "\r\n" + std::to_string(pointCount) +
                "\r\n0.01 0.02 0.01 1.0 1.0\r\n0.00005\r\n";
  return files;
}

void writeCase(const std::string& dir, const CaseFiles& files) {
  const std::pair<const char*, const std::string*> named[] = {{"INPUT.TXT", &files.input},
                                                              {"SH.SC", &files.shortReadings},
                                                              {"OP.OC", &files.openReadings},
                                                              {"LD.LD", &files.loadReadings},
                                                              {"ME.ME", &files.deviceReadings}};
  for (const auto& [name, bytes] : named) {
    const std::string path = dir + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << *bytes;
    // Closing flushes the buffer, so the check below catches late write errors as well as a failed
    // open. Files written before a failure stay in place.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace solbound::bench
