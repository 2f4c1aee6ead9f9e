#include "importer.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "common/displayResolution.hpp"
#include "common/exitStatus.hpp"
#include "common/limits.hpp"
#include "common/runFailure.hpp"
#include "files/fileLayout.hpp"
#include "files/freeFormatReader.hpp"
#include "files/pointLabel.hpp"
#include "files/wholeFile.hpp"

namespace solbound::importer {
namespace {

constexpr auto kPointLimit = static_cast<std::size_t>(kMaxFrequencyPoints);
constexpr double kAssumedReferenceOhms = 50.0;
constexpr const char* kPrefix = "solbound-import: ";

std::string mhz(double frequencyMhz) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f MHz", frequencyMhz);
  return text;
}

std::string ohms(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g ohms", value);
  return text;
}

double placePhase(double degrees, PhaseRange range) {
  if (range == PhaseRange::kPositive) {
    // + 0.0 turns a phase of -0 into +0, which keeps its decimals; a phase just below 0 can
    // round up to 360 itself, which is 0 again.
    degrees = std::fmod(degrees, 360.0) + 0.0;
    if (degrees < 0.0) degrees += 360.0;
    return degrees < 360.0 ? degrees : 0.0;
  }
  if (degrees >= -180.0 && degrees <= 180.0) return degrees;
  degrees = std::fmod(degrees, 360.0);
  if (degrees > 180.0) return degrees - 360.0;
  if (degrees <= -180.0) return degrees + 360.0;
  return degrees;
}

// ---- Writing ----

struct OutputFile {
  std::filesystem::path path;
  std::string bytes;
};

void writeFile(const OutputFile& file) {
  std::FILE* out = std::fopen(file.path.c_str(), "wb");
  if (out == nullptr) {
    throw WriteError(file.path.string() + ": cannot be created: " + std::strerror(errno));
  }
  const bool written =
      std::fwrite(file.bytes.data(), 1, file.bytes.size(), out) == file.bytes.size();
  const int writeErrno = errno;
  if (std::fclose(out) != 0 || !written) {
    throw WriteError(file.path.string() +
                     ": cannot be written: " + std::strerror(written ? errno : writeErrno));
  }
}

readingfiles::ReadingFileText formatFile(const NamedData& input,
                                         const std::vector<TouchstonePoint>& points,
                                         const ImportOptions& options) {
  std::vector<ReadingLine> lines;
  try {
    for (const TouchstonePoint& point : points) {
      lines.push_back(toReadingLine(point, input.data.format, options.phaseRange));
    }
    return readingfiles::writeReadingFile(lines, options.decimals);
  } catch (const ImportError& error) {
    throw ImportError(input.name + ": " + error.what());
  } catch (const readingfiles::LayoutError& error) {
    throw ImportError(input.name + ": " + error.what());
  }
}

/// The program names each point's result files after the integer part of its frequency in MHz
/// as written; two points that share it overwrite each other's files.
void warnOfSharedFileNames(const std::vector<TouchstonePoint>& points, std::ostream& notes) {
  std::vector<ReadingLine> lines;
  for (const TouchstonePoint& point : points) lines.push_back({point.frequencyMhz, 0.0, 0.0});
  const int decimals = readingfiles::frequencyDecimals(lines);
  // What names a point's files: the integer part of the frequency as the program reads it.
  auto written = [&](std::size_t i) {
    const std::string text = readingfiles::formatFrequencyField(points[i].frequencyMhz, decimals);
    return integerPart(std::strtof(text.c_str(), nullptr));
  };
  for (std::size_t i = 1; i < points.size(); ++i) {
    const std::int32_t previous = written(i - 1);
    if (written(i) == previous) {
      notes << kPrefix << "warning: points " << i << " and " << i + 1 << " share the integer part "
            << previous << " MHz, so their per-point result files get the same name\n";
      return;
    }
  }
}

/// Frequencies of 10 GHz or more are wider than the frequency column of the program's summary
/// files, which shows asterisks for them; the report's results.csv keeps them.
void noteFrequenciesBeyondTheSummaryColumn(const std::vector<TouchstonePoint>& points,
                                           std::ostream& notes) {
  constexpr double kWidestSummaryMhz = 10000.0;  // 10000.00 needs 8 characters of F7.2's 7
  const auto wide = std::count_if(points.begin(), points.end(), [](const TouchstonePoint& p) {
    return p.frequencyMhz >= kWidestSummaryMhz;
  });
  if (wide == 0) return;
  notes << kPrefix << "note: " << wide << " of the " << points.size()
        << " frequencies are 10 GHz or more, which the frequency column of RTEVO.TXT and "
           "PTEVO.TXT shows as asterisks; results.csv of the report (solbound-plot) keeps them\n";
}

/// --port 2 chooses S22 of two-port files; where all four files are one-port files it names a
/// reflection none of them holds. (With a two-port file among them, a one-port file gives its
/// only reflection, as measured at the port it was exported for.)
void refusePortOfNoFile(int port, std::initializer_list<const NamedData*> inputs) {
  if (port != 2) return;
  for (const NamedData* input : inputs) {
    if (input->data.ports != 1) return;
  }
  throw ImportError((*inputs.begin())->name +
                    " and the other three files are one-port files, which hold S11 alone; "
                    "--port 2 chooses S22 of two-port files (leave it out for one-port files)");
}

/// A reference impedance other than 50 ohms: refused for a run in impedance mode, which refers
/// its results to 50 ohms; a warning otherwise.
void checkReference(const NamedData& input, std::optional<long long> resultMode,
                    std::ostream& notes) {
  const double reference = input.data.referenceOhms;
  if (reference == kAssumedReferenceOhms) return;
  if (resultMode == 1) {
    throw ImportError(input.name + ": the reference impedance is " + ohms(reference) +
                      "; impedance mode (result mode 1) refers the results to 50 ohms, so its "
                      "readings must have a 50-ohm reference");
  }
  notes << kPrefix << "warning: " << input.name << ": the reference impedance is "
        << ohms(reference) << "; the reflections are imported as they are, but the program "
        << "takes them as referred to 50 ohms in impedance mode\n";
}

/// The resolution factor (line 4) of an existing INPUT.TXT as the program reads it, or nothing
/// when the program would not read it; the run then reports that itself.
std::optional<float> resolutionFactorOf(const std::string& text) {
  try {
    FreeFormatReader reader(kSettingsFile, text);
    std::array<std::int32_t, 1> integer{};
    reader.readIntegers(integer, "the result mode");
    reader.readIntegers(integer, "the number of points");
    std::array<float, 5> bounds{};
    reader.readReals(bounds, "the bounds of the standards");
    std::array<float, 1> factor{};
    reader.readReals(factor, "the resolution factor");
    return factor[0];
  } catch (const InputFailure&) {
    return std::nullopt;
  }
}

/// The warnings that the fewest mantissa decimals written call for: negative phases that carry
/// fewer decimals than asked, and a resolution factor kept in an existing INPUT.TXT that is
/// smaller than half a unit of the last decimal of every value written.
void warnOfCoarserValues(const ImportOptions& options, int fewestDecimals,
                         std::size_t shortenedLines, const std::optional<std::string>& kept,
                         const std::filesystem::path& settingsPath, std::ostream& notes) {
  const std::string factor = halfUnitOfLastDecimalText(fewestDecimals);
  if (fewestDecimals < options.decimals) {
    notes << kPrefix << "warning: " << shortenedLines
          << (shortenedLines == 1 ? " negative phase was" : " negative phases were")
          << " written with " << fewestDecimals << " mantissa decimals, not " << options.decimals
          << " (a degree value has 9 characters)";
    if (options.writeTemplate) {
      notes << ", so the resolution factor in INPUT.TXT is " << factor
            << ", half a unit of their last decimal";
    }
    if (options.phaseRange == PhaseRange::kSymmetric) {
      notes << "; without --signed-phase all " << options.decimals << " are kept";
    }
    notes << "\n";
  }
  if (!kept) return;
  const std::optional<float> existing = resolutionFactorOf(*kept);
  if (existing && *existing < std::strtof(factor.c_str(), nullptr)) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", static_cast<double>(*existing));
    notes << kPrefix << "warning: " << settingsPath.string() << ": the resolution factor " << shown
          << " is less than " << factor << ", half a unit of the last of the " << fewestDecimals
          << " mantissa decimals written, so the bounds do not cover the "
          << "readings' rounding; raise it to " << factor << "\n";
  }
}

/// The existing INPUT.TXT of the run folder, when there is one.
std::optional<std::string> readExisting(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  std::string text;
  std::string reason;
  if (!readWholeFile(AT_FDCWD, path.c_str(), text, reason)) {
    throw ImportError(path.string() + ": cannot be read: " + reason);
  }
  return text;
}

}  // namespace

// ---- The common frequency grid ----

bool sameGridFrequency(double aMhz, double bMhz) {
  const double tolerance = std::max(1e-6, 1e-6 * std::max(std::fabs(aMhz), std::fabs(bMhz)));
  return std::fabs(aMhz - bMhz) <= tolerance;
}

void checkSameGrid(const NamedData& device, const NamedData& standard) {
  const auto& a = device.data.points;
  const auto& b = standard.data.points;
  if (a.size() != b.size()) {
    throw ImportError(standard.name + " has " + std::to_string(b.size()) + " points, " +
                      device.name + " has " + std::to_string(a.size()) +
                      "; the four files must share one frequency grid");
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!sameGridFrequency(a[i].frequencyMhz, b[i].frequencyMhz)) {
      throw ImportError("point " + std::to_string(i + 1) + ": " + standard.name + " has " +
                        mhz(b[i].frequencyMhz) + ", " + device.name + " has " +
                        mhz(a[i].frequencyMhz) +
                        "; the four files must share one frequency grid (within 1 ppm)");
    }
  }
}

std::size_t thinningStep(std::size_t count, std::size_t limit) {
  std::size_t step = 1;
  while ((count + step - 1) / step > limit) ++step;
  return step;
}

std::vector<TouchstonePoint> keepEvery(const std::vector<TouchstonePoint>& points,
                                       std::size_t step) {
  std::vector<TouchstonePoint> kept;
  for (std::size_t i = 0; i < points.size(); i += step) kept.push_back(points[i]);
  return kept;
}

// ---- Readings ----

ReadingLine toReadingLine(const TouchstonePoint& point, DataFormat format, PhaseRange range) {
  ReadingLine line{point.frequencyMhz, 0.0, 0.0};
  switch (format) {
    case DataFormat::kRealImaginary:
      line.db = 20.0 * std::log10(std::hypot(point.first, point.second));
      line.degrees = std::atan2(point.second, point.first) * (180.0 / std::numbers::pi);
      break;
    case DataFormat::kMagnitudeAngle:
      if (point.first < 0.0) {
        char magnitude[32];
        std::snprintf(magnitude, sizeof magnitude, "%g", point.first);
        throw ImportError("at " + readingfiles::frequencyText(point.frequencyMhz) +
                          " the magnitude " + magnitude + " is negative");
      }
      line.db = 20.0 * std::log10(point.first);
      line.degrees = point.second;
      break;
    case DataFormat::kDbAngle:
      line.db = point.first;
      line.degrees = point.second;
      break;
  }
  line.degrees = placePhase(line.degrees, range);
  return line;
}

// ---- An existing INPUT.TXT ----

ExistingSettings scanSettings(std::string_view text) {
  try {
    return readingfiles::scanSettingsFile(text);
  } catch (const readingfiles::LayoutError& error) {
    throw ImportError(std::string(error.what()) +
                      "; correct it, or write a new INPUT.TXT with --template --force");
  }
}

// ---- The import ----

namespace {

/// The four Touchstone files, read and checked against each other: one frequency grid, and a
/// port that one of them has.
struct FourInputs {
  NamedData device, shortData, openData, loadData;
};

FourInputs readFourInputs(const ImportOptions& options) {
  auto read = [&](const std::filesystem::path& path) {
    try {
      return NamedData{path.string(), readTouchstoneFile(path, options.port)};
    } catch (const TouchstoneError& error) {
      throw ImportError(error.what());
    }
  };
  FourInputs in{read(options.deviceFile), read(options.shortFile), read(options.openFile),
                read(options.loadFile)};
  for (const NamedData* standard : {&in.shortData, &in.openData, &in.loadData}) {
    checkSameGrid(in.device, *standard);
  }
  refusePortOfNoFile(options.port, {&in.shortData, &in.openData, &in.loadData, &in.device});
  return in;
}

/// Every how many points one is kept: 1 within the program's limit; beyond it the step of
/// --thin, or a refusal without it.
std::size_t keptStep(const NamedData& device, bool thin) {
  const std::size_t count = device.data.points.size();
  if (count <= kPointLimit) return 1;
  const std::size_t step = thinningStep(count, kPointLimit);
  if (!thin) {
    throw ImportError(device.name + ": " + std::to_string(count) +
                      " points; the program reads at most " + std::to_string(kPointLimit) +
                      " per file (--thin keeps one point in " + std::to_string(step) + ", " +
                      std::to_string((count + step - 1) / step) + " points)");
  }
  return step;
}

}  // namespace

ImportSummary importReadings(const ImportOptions& options, std::ostream& notes) {
  const FourInputs in = readFourInputs(options);
  const NamedData& device = in.device;
  const NamedData& shortData = in.shortData;
  const NamedData& openData = in.openData;
  const NamedData& loadData = in.loadData;
  const std::size_t step = keptStep(device, options.thin);

  // The run's settings: a new template, or the INPUT.TXT already there.
  const std::filesystem::path settingsPath = options.dir / kSettingsFile;
  const std::optional<std::string> existing = readExisting(settingsPath);
  if (options.writeTemplate && existing && !options.force) {
    throw ImportError(settingsPath.string() + " exists and is kept; --force overwrites it");
  }
  std::optional<ExistingSettings> kept;
  if (existing && !options.writeTemplate) {
    try {
      kept = scanSettings(*existing);
    } catch (const ImportError& error) {
      throw ImportError(options.dir.string() + "/" + error.what());
    }
  }
  std::optional<long long> resultMode;
  if (options.writeTemplate) resultMode = options.resultMode;
  if (kept) resultMode = kept->resultMode;
  for (const NamedData* input : {&shortData, &openData, &loadData, &device}) {
    checkReference(*input, resultMode, notes);
  }

  std::vector<OutputFile> files;
  int fewestDecimals = options.decimals;
  std::size_t shortenedLines = 0;
  // Every file carries the device's frequencies, the ones the program uses, so that the four
  // show one grid even where a standard's frequency differs within the tolerance.
  const std::vector<TouchstonePoint> grid = keepEvery(device.data.points, step);
  auto add = [&](const char* fileName, const NamedData& input) {
    std::vector<TouchstonePoint> points = keepEvery(input.data.points, step);
    for (std::size_t i = 0; i < points.size(); ++i) points[i].frequencyMhz = grid[i].frequencyMhz;
    readingfiles::ReadingFileText file = formatFile(input, points, options);
    fewestDecimals = std::min(fewestDecimals, file.fewestDecimals);
    shortenedLines += file.shortenedLines;
    files.push_back({options.dir / fileName, std::move(file.bytes)});
  };
  add(kShortReadingFile, shortData);
  add(kOpenReadingFile, openData);
  add(kLoadReadingFile, loadData);
  add(kDeviceReadingFile, device);
  warnOfSharedFileNames(grid, notes);
  noteFrequenciesBeyondTheSummaryColumn(grid, notes);

  ImportSummary summary;
  summary.points = grid.size();
  if (options.writeTemplate) {
    files.push_back({settingsPath, readingfiles::formatSettingsFile(
                                       options.resultMode, static_cast<int>(summary.points),
                                       options.bounds, fewestDecimals)});
    summary.wroteSettings = true;
  } else if (kept && kept->pointCount != static_cast<long long>(summary.points)) {
    files.push_back({settingsPath, withPointCount(*existing, *kept, summary.points)});
    summary.settingsChange = settingsPath.string() + ": the point count on line " +
                             std::to_string(kept->pointCountLine) + " changed from " +
                             std::to_string(kept->pointCount) + " to " +
                             std::to_string(summary.points) + "; its other settings are kept";
  }

  std::error_code error;
  std::filesystem::create_directories(options.dir, error);
  if (error) throw WriteError(options.dir.string() + ": cannot be created: " + error.message());
  for (const OutputFile& file : files) writeFile(file);
  warnOfCoarserValues(options, fewestDecimals, shortenedLines,
                      options.writeTemplate ? std::nullopt : existing, settingsPath, notes);
  return summary;
}

int runImport(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  ImportOptions options;
  try {
    options = parseImportOptions(args);
  } catch (const UsageError& error) {
    err << kPrefix << error.what() << " (see --help)\n";
    return kExitUsageFailure;
  }
  if (options.help) {
    out << importHelpText();
    return kExitDone;
  }
  if (options.version) {
    out << "solbound-import " << SOLBOUND_VERSION << "\n";
    return kExitDone;
  }
  try {
    const ImportSummary summary = importReadings(options, err);
    out << kPrefix << "wrote SH.SC, OP.OC, LD.LD, ME.ME"
        << (summary.wroteSettings ? " and INPUT.TXT" : "") << " with " << summary.points
        << " points to " << options.dir.string() << "\n";
    if (!summary.settingsChange.empty()) out << kPrefix << summary.settingsChange << "\n";
    return kExitDone;
  } catch (const ImportError& error) {
    err << kPrefix << error.what() << "\n";
    return kExitInputFailure;
  } catch (const WriteError& error) {
    err << kPrefix << error.what() << "\n";
    return kExitOutputFailure;
  }
}

}  // namespace solbound::importer
