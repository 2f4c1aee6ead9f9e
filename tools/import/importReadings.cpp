/*
 * Converts four Touchstone files into the reading files and, on request, a settings file. All
 * inputs are read, compared, thinned and formatted in memory before the output directory is
 * touched, so a refused input leaves the disk as it was. Later failures are reported as
 * WriteError, which separates output trouble from bad input.
 */
#include "importReadings.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/limits.hpp"
#include "frequencyGrid.hpp"
#include "importError.hpp"
#include "readingFileWriter.hpp"

namespace solbound::importer {
namespace {

constexpr auto kPointLimit = static_cast<std::size_t>(kMaxFrequencyPoints);

struct OutputFile {
  std::filesystem::path path;
  std::string bytes;
};

std::string formatFile(const NamedData& input, const std::vector<TouchstonePoint>& points,
                       const ImportOptions& options) {
  std::vector<ReadingLine> lines;
  // Covers both conversion and formatting, whose messages do not know the input file; the handler
  // puts its name in front.
  try {
    for (const TouchstonePoint& point : points) {
      lines.push_back(toReadingLine(point, input.data.format, options.phaseRange));
    }
    return formatReadingFile(lines, options.decimals);
  } catch (const ImportError& error) {
    throw ImportError(input.name + ": " + error.what());
  }
}

/// The integer part of a frequency as the program sees it: that of the 0.1 MHz value written.
long long writtenIntegerMhz(double frequencyMhz) {
  // Rounding comes before the cut: 99.96 is printed as "100.0" and gives 100, where truncating the
  // value directly would give 99.
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", frequencyMhz);
  return static_cast<long long>(std::strtod(text, nullptr));
}

/// The program names each point's result files after the integer part of its frequency in MHz;
/// two points that share it overwrite each other's files.
void warnOfSharedFileNames(const std::vector<TouchstonePoint>& points, std::ostream& notes) {
  // Compares neighbours only and stops after the first pair, so an import gives at most one such
  // warning. For example, 100.2 and 100.7 both give 100.
  for (std::size_t i = 1; i < points.size(); ++i) {
    const long long previous = writtenIntegerMhz(points[i - 1].frequencyMhz);
    if (writtenIntegerMhz(points[i].frequencyMhz) == previous) {
      notes << "solbound-import: warning: points " << i << " and " << i + 1
            << " share the integer part " << previous
            << " MHz, so their per-point result files get the same name\n";
      return;
    }
  }
}

void writeFile(const OutputFile& file) {
  std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
  out << file.bytes;
  // Closing flushes buffered data, so the single test afterwards catches a failed open, write or
  // flush.
  out.close();
  if (!out) throw WriteError(file.path.string() + ": cannot be written");
}

}  // namespace

std::size_t importReadings(const ImportOptions& options, std::ostream& notes) {
  const NamedData device{options.deviceFile.string(), readTouchstoneFile(options.deviceFile)};
  const NamedData shortData{options.shortFile.string(), readTouchstoneFile(options.shortFile)};
  const NamedData openData{options.openFile.string(), readTouchstoneFile(options.openFile)};
  const NamedData loadData{options.loadFile.string(), readTouchstoneFile(options.loadFile)};
  // Comparing each standard with the device is also what makes the point counts equal, which the
  // indexing in add relies on.
  for (const NamedData* standard : {&shortData, &openData, &loadData}) {
    checkSameGrid(device, *standard);
  }

  const std::size_t count = device.data.points.size();
  std::size_t step = 1;
  if (count > kPointLimit) {
    // Worked out before the refusal because the message quotes it: with a limit of 500, 1201
    // points would be kept one in 3, leaving 401.
    step = thinningStep(count, kPointLimit);
    if (!options.thin) {
      throw ImportError(device.name + ": " + std::to_string(count) +
                        " points; the program reads at most " + std::to_string(kPointLimit) +
                        " per file (--thin keeps one point in " + std::to_string(step) + ", " +
                        std::to_string((count + step - 1) / step) + " points)");
    }
  }

  std::vector<OutputFile> files;
  // Every file carries the device's frequencies, the ones the program uses, so that the four
  // show one grid even where a standard's frequency differs within the tolerance.
  const std::vector<TouchstonePoint> grid = keepEvery(device.data.points, step);
  // Thins one input with the common step, replaces its frequencies by the device's and queues the
  // formatted bytes. Nothing is written yet. Equal counts and an equal step keep grid[i] in range.
  auto add = [&](const char* fileName, const NamedData& input) {
    std::vector<TouchstonePoint> points = keepEvery(input.data.points, step);
    for (std::size_t i = 0; i < points.size(); ++i) points[i].frequencyMhz = grid[i].frequencyMhz;
    files.push_back({options.dir / fileName, formatFile(input, points, options)});
    return points.size();
  };
  add("SH.SC", shortData);
  add("OP.OC", openData);
  add("LD.LD", loadData);
  const std::size_t written = add("ME.ME", device);
  warnOfSharedFileNames(grid, notes);

  if (options.writeTemplate) {
    const std::filesystem::path path = options.dir / "INPUT.TXT";
    // Tested before anything is written, so an INPUT.TXT that must be kept stops the reading files
    // as well.
    if (std::filesystem::exists(path) && !options.force) {
      throw ImportError(path.string() + " exists and is kept; --force overwrites it");
    }
    files.push_back({path, formatInputTemplate(options.resultMode, static_cast<int>(written),
                                               options.bounds, options.decimals)});
  }

  std::error_code error;
  // A directory that already exists is no error here.
  std::filesystem::create_directories(options.dir, error);
  if (error) throw WriteError(options.dir.string() + ": cannot be created: " + error.message());
  // Files are written in the order they were queued. A failure ends the loop and leaves the
  // earlier ones in place.
  for (const OutputFile& file : files) writeFile(file);
  return written;
}

}  // namespace solbound::importer
