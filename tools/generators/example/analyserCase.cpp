/*
 * Builds the input files of a benchmark run in memory from the modelled analyser and, as a
 * separate step, puts them on disk. One loop evaluates the model once per grid frequency and
 * appends to four parallel lists, so line k of every reading file carries the same frequency.
 * Nothing is written until writeCase is called with the finished bytes.
 */
#include "example/analyserCase.hpp"

#include "example/analyserModel.hpp"
#include "files/fileLayout.hpp"
#include "files/readingFile.hpp"

#include <cmath>
#include <complex>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace solbound::bench {
namespace {

using example::Reflection;

constexpr double kFirstMhz = 10.0;
constexpr double kLastMhz = 4000.0;
constexpr int kDecimals = 4;

/// The reading of one point as the reading-file writer takes it.
readingfiles::ReadingLine toLine(double frequencyMhz, Reflection m) {
  const auto shown = solbound::example::displayed(m);
  return {frequencyMhz, shown.db, shown.degrees};
}

}  // namespace

CaseFiles makeCase(int points, int pointCount, int resultMode) {
  // At 3991 points the step is exactly 1 MHz; one more point would force two of them onto the same
  // whole MHz.
  if (points < 1 || points > int(kLastMhz - kFirstMhz) + 1) {
    throw std::runtime_error("the frequency grid holds 1 to 3991 points");
  }
  std::vector<readingfiles::ReadingLine> shortLines, openLines, loadLines, deviceLines;
  for (int k = 0; k < points; ++k) {
    // A single point would otherwise divide 0 by 0; it lands on 10 MHz.
    const double ratio = points == 1 ? 0.0 : double(k) / (points - 1);
    // With 3 points, k = 1 gives ratio 0.5 and 10 + 3990 * 0.5 = 2005 MHz.
    const double f = std::round(kFirstMhz + (kLastMhz - kFirstMhz) * ratio);
    const example::ModelReadings m = example::modelReadings(f);
    shortLines.push_back(toLine(f, m.shortReading));
    openLines.push_back(toLine(f, m.openReading));
    loadLines.push_back(toLine(f, m.loadReading));
    deviceLines.push_back(toLine(f, m.deviceReading));
  }
  CaseFiles files;
  files.shortReadings = readingfiles::formatReadingFile(shortLines, kDecimals);
  files.openReadings = readingfiles::formatReadingFile(openLines, kDecimals);
  files.loadReadings = readingfiles::formatReadingFile(loadLines, kDecimals);
  files.deviceReadings = readingfiles::formatReadingFile(deviceLines, kDecimals);
  // The bounds of the standards and the resolution factor of the example: half a unit in the
  // last of four mantissa decimals.
  readingfiles::StandardBounds bounds;
  bounds.isDefault.fill(false);
  files.input = readingfiles::formatSettingsFile(resultMode, pointCount, bounds, kDecimals);
  return files;
}

void writeCase(const std::string& dir, const CaseFiles& files) {
  const std::pair<const char*, const std::string*> named[] = {
      {kSettingsFile, &files.input},
      {kShortReadingFile, &files.shortReadings},
      {kOpenReadingFile, &files.openReadings},
      {kLoadReadingFile, &files.loadReadings},
      {kDeviceReadingFile, &files.deviceReadings}};
  for (const auto& [name, bytes] : named) {
    const std::string path = dir + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << *bytes;
    // Closing flushes the buffer, so the test below also catches a late write failure as well as a
    // failed open.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace solbound::bench
