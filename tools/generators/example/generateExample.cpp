// Writes the bundled example data set: INPUT.TXT and the raw readings SH.SC, OP.OC, LD.LD and
// ME.ME of a modelled one-port analyser, 40 points from 50 MHz to 4000 MHz.
//
// The analyser is the usual three-term model: a reading of a reflection G is
//   m = e00 + e10e01 G / (1 - e11 G)
// with directivity e00, source match e11 and reflection tracking e10e01 that vary smoothly with
// frequency (a few ns of test cable give the tracking its fast phase). The standards carry a
// small offset delay, the load a residual reflection near -40 dB, and the device is a 35-ohm
// resistor with 1 nH of series inductance behind a 100 ps line (return loss about 9 to 15 dB).
// Everything is computed in double precision without randomness, so the output is the same on
// every run.
//
// Usage: solbound-example-gen DIR   (writes the five files into DIR, which must exist)

#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "analyserModel.hpp"
#include "files/fileLayout.hpp"
#include "files/readingFile.hpp"

namespace {

using solbound::kDeviceReadingFile;
using solbound::kLoadReadingFile;
using solbound::kOpenReadingFile;
using solbound::kSettingsFile;
using solbound::kShortReadingFile;
using solbound::example::Reflection;
using solbound::readingfiles::ReadingLine;

constexpr int kPointCount = 40;
constexpr double kFirstMhz = 50.0;
constexpr double kLastMhz = 4000.0;
constexpr int kDecimals = 4;

/// Whole-MHz frequencies, evenly spaced on a log scale; all integer parts differ, so the
/// per-point result files of a run have distinct names.
std::vector<double> frequenciesMhz() {
  std::vector<double> result;
  for (int k = 0; k < kPointCount; ++k) {
    const double ratio = static_cast<double>(k) / (kPointCount - 1);
    result.push_back(std::round(kFirstMhz * std::pow(kLastMhz / kFirstMhz, ratio)));
  }
  return result;
}

ReadingLine toLine(double frequencyMhz, Reflection m) {
  const auto shown = solbound::example::displayed(m);
  return {frequencyMhz, shown.db, shown.degrees};
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: solbound-example-gen DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::vector<ReadingLine> shortLines, openLines, loadLines, deviceLines;
  for (double f : frequenciesMhz()) {
    const solbound::example::ModelReadings m = solbound::example::modelReadings(f);
    shortLines.push_back(toLine(f, m.shortReading));
    openLines.push_back(toLine(f, m.openReading));
    loadLines.push_back(toLine(f, m.loadReading));
    deviceLines.push_back(toLine(f, m.deviceReading));
  }
  using solbound::readingfiles::formatReadingFile;
  // The example's own bounds, so INPUT.TXT does not call them defaults.
  solbound::readingfiles::StandardBounds bounds;
  bounds.isDefault.fill(false);
  try {
    writeFile(dir / kShortReadingFile, formatReadingFile(shortLines, kDecimals));
    writeFile(dir / kOpenReadingFile, formatReadingFile(openLines, kDecimals));
    writeFile(dir / kLoadReadingFile, formatReadingFile(loadLines, kDecimals));
    writeFile(dir / kDeviceReadingFile, formatReadingFile(deviceLines, kDecimals));
    writeFile(dir / kSettingsFile,
              solbound::readingfiles::formatSettingsFile(0, kPointCount, bounds, kDecimals));
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "solbound-example-gen: %s\n", error.what());
    return 1;
  }
  return 0;
}
