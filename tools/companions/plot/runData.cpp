#include "plot/runData.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <initializer_list>
#include <map>
#include <string_view>
#include <system_error>

#include <fcntl.h>

#include "common/runFailure.hpp"
#include "files/fileLayout.hpp"
#include "files/freeFormatReader.hpp"
#include "files/pointLabel.hpp"
#include "files/resultFiles.hpp"
#include "input/readRunSettings.hpp"

namespace solbound::plot {

namespace {

/// How far a frequency of ME.ME may lie from the summary's two-decimal field of it: half a unit
/// of the last decimal, and a little for the float it was read as.
constexpr double kSummaryFrequencyRounding = 0.005 + 1e-3;

bool fileExists(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

/// The first label among the candidates whose region file exists; the first one if none does,
/// so that the missing file is the one reported.
std::string chooseLabel(const std::filesystem::path& dir, const std::vector<std::string>& labels) {
  for (const std::string& label : labels) {
    if (fileExists(dir / (label + kRegionFileSuffix))) return label;
  }
  return labels.front();
}

/// The settings as the run read them, by the run's own reader.
RunSettings readSettings(const std::filesystem::path& input) {
  const std::string name = displayName(input);
  try {
    return readRunSettings(AT_FDCWD, name.c_str());
  } catch (const InputFailure& failure) {
    std::string_view reason = failure.what();
    if (reason.starts_with(name)) reason.remove_prefix(name.size());
    while (!reason.empty() && (reason.front() == ':' || reason.front() == ' ')) {
      reason.remove_prefix(1);
    }
    throw InputError(name, std::string(reason));
  }
}

/// "2026-05-04 13:45 UTC": the time the newest of `files` was last written.
std::string modificationDate(std::initializer_list<std::filesystem::path> files) {
  std::optional<std::filesystem::file_time_type> newest;
  for (const std::filesystem::path& file : files) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file, error);
    if (!error && (!newest || time > *newest)) newest = time;
  }
  if (!newest) return "unknown";
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(*newest));
  std::tm utc{};
  if (gmtime_r(&seconds, &utc) == nullptr) return "unknown";
  std::array<char, 32> text{};
  const std::size_t size = std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M UTC", &utc);
  return std::string(text.data(), size);
}

std::string pointName(std::size_t index, const RunPoint& point) {
  return "point " + std::to_string(index + 1) + " (frequency " + frequencyLabel(point) + ")";
}

}  // namespace

ResultMode resultModeOf(const RunSettings& settings, const std::string& file) {
  if (settings.resultMode == 0) return ResultMode::kReflection;
  if (settings.resultMode == 1) return ResultMode::kImpedance;
  throw InputError(
      file, "the result mode \"" + std::to_string(settings.resultMode) + "\" is neither 0 nor 1");
}

std::string frequencyLabel(const RunPoint& point) {
  if (!point.frequency) return point.frequencyText;
  return point.frequencyText + " MHz" + (point.frequencyFromDevice ? " (ME.ME)" : "");
}

std::string folderName(const std::filesystem::path& dir) {
  std::error_code error;
  const std::filesystem::path resolved =
      std::filesystem::weakly_canonical(std::filesystem::absolute(dir.empty() ? "." : dir), error);
  if (error) return displayName(dir.empty() ? std::filesystem::path(".") : dir);
  const std::string name = resolved.filename().string();
  return name.empty() ? resolved.root_path().string() : name;
}

namespace {

/// RTEVO.TXT and PTEVO.TXT, line for line of the same frequencies.
std::pair<std::vector<SummaryLine>, std::vector<SummaryLine>> readSummaries(
    const std::filesystem::path& dir) {
  std::vector<SummaryLine> rectangular = readSummaryFile(dir / kRectangularFile);
  std::vector<SummaryLine> polar = readSummaryFile(dir / kPolarFile);
  const std::string polarName = displayName(dir / kPolarFile);
  if (polar.size() != rectangular.size()) {
    throw InputError(polarName, std::to_string(polar.size()) + " lines, but " + kRectangularFile +
                                    " has " + std::to_string(rectangular.size()));
  }
  for (std::size_t i = 0; i < polar.size(); ++i) {
    if (polar[i].frequency.text != rectangular[i].frequency.text) {
      throw InputError(polarName, "line " + std::to_string(i + 1) + ": frequency " +
                                      polar[i].frequency.text + ", but " + kRectangularFile +
                                      " has " + rectangular[i].frequency.text);
    }
  }
  return {std::move(rectangular), std::move(polar)};
}

/// The point of the two summary lines, its frequency from them or, where they hold asterisks
/// (from 10000 up), from ME.ME's `device` frequency; `label` is set to the label of its files.
RunPoint pointOf(const std::filesystem::path& dir, const SummaryLine& rectangular,
                 const SummaryLine& polar, std::optional<float> device, std::string& label) {
  RunPoint point{rectangular,  polar,        std::nullopt, rectangular.frequency.text,
                 false,        std::nullopt, {},           std::nullopt,
                 std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  if (rectangular.frequency.isNumber()) {
    point.frequency = rectangular.frequency.value;
    label = chooseLabel(dir, pointFileLabels(rectangular.frequency));
    if (device && std::abs(double(*device) - *point.frequency) <= kSummaryFrequencyRounding) {
      point.deviceFrequency = device;  // ME.ME's, beyond the summary's two decimals
    }
  } else if (device && rectangular.frequency.state == FieldState::kOverflow) {
    point.frequency = *device;
    point.frequencyText = frequencyText(*device);
    point.frequencyFromDevice = true;
    point.deviceFrequency = device;
    label = labelOfFrequency(*device).value_or("");
  }
  return point;
}

/// Each point's region and arc file, or why it has none: points with the same integer part of
/// the frequency write the same pair of files, and only the last of them keeps its pair.
void readPointFiles(const std::filesystem::path& dir, const std::vector<std::string>& labels,
                    std::vector<RunPoint>& points) {
  std::map<std::string, std::size_t> lastPointOfLabel;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (!labels[i].empty()) lastPointOfLabel[labels[i]] = i;
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    RunPoint& point = points[i];
    if (labels[i].empty()) {
      const Field& frequency = point.rectangular.frequency;
      point.filesAbsentReason =
          "the frequency field holds " + describeMissing(frequency) +
          (frequency.state == FieldState::kOverflow ? " and ME.ME does not give it" : "") +
          ", so the names of the region and arc file are unknown";
    } else if (const std::size_t last = lastPointOfLabel.at(labels[i]); last != i) {
      point.filesAbsentReason = labels[i] + kRegionFileSuffix + " and " + labels[i] +
                                kArcFileSuffix + " were replaced by " +
                                pointName(last, points[last]) +
                                ", whose frequency has the same integer part";
    } else {
      PointFiles files;
      files.regionName = labels[i] + kRegionFileSuffix;
      files.arcName = labels[i] + kArcFileSuffix;
      files.region = readRegionFile(dir / files.regionName);
      files.arcs = readArcFile(dir / files.arcName);
      point.files = std::move(files);
    }
  }
}

WidenedHull hullOfRegion(const api::Region& region) {
  std::vector<PlaneXY> corners;
  for (std::int32_t k = 0; k < region.cornerCount; ++k) {
    const api::ComplexValue c = region.corners[static_cast<std::size_t>(k)];
    corners.push_back({c.re, c.im});
  }
  return widenedHull(std::move(corners), region.discRadius);
}

/// What the run's inputs give beside its files, point by point: the ellipse, the draws, the
/// first-order check and, where the files hold the rigorous region, the first-order region.
void attachInputView(FinishedRun& run, const StatisticalView& view) {
  for (std::size_t i = 0; i < view.ellipses.size(); ++i) run.points[i].ellipse = view.ellipses[i];
  for (std::size_t i = 0; i < view.checks.size(); ++i) run.points[i].drawCheck = view.checks[i];
  for (std::size_t i = 0; i < view.firstOrderExcesses.size(); ++i) {
    run.points[i].firstOrderExcess = view.firstOrderExcesses[i];
  }
  if (!view.rigorousBounds) return;
  for (std::size_t i = 0; i < view.firstOrderRegions.size(); ++i) {
    RunPoint& point = run.points[i];
    const WidenedHull firstOrder = hullOfRegion(view.firstOrderRegions[i]);
    if (firstOrder.defined()) point.firstOrderRegion = firstOrder;
    // The files' bounds are the enclosure's, which hold: the first-order check is not theirs.
    point.firstOrderExcess.reset();
  }
}

}  // namespace

FinishedRun readRun(const std::filesystem::path& dir, const DrawRequest& draws) {
  FinishedRun run;
  const std::filesystem::path input = dir / kSettingsFile;
  run.settingsLines = readLines(input);
  run.settings = readSettings(input);
  run.mode = resultModeOf(run.settings, displayName(input));
  run.directory = folderName(dir);
  const auto [rectangular, polar] = readSummaries(dir);
  const std::optional<std::vector<float>> device =
      readDeviceFrequencies(dir / kDeviceReadingFile, rectangular.size());
  std::vector<std::string> labels(rectangular.size());
  for (std::size_t i = 0; i < rectangular.size(); ++i) {
    run.points.push_back(pointOf(dir, rectangular[i], polar[i],
                                 device ? std::optional<float>((*device)[i]) : std::nullopt,
                                 labels[i]));
  }
  readPointFiles(dir, labels, run.points);
  run.filesDate = modificationDate({dir / kRectangularFile, dir / kPolarFile});
  run.draws = draws;
  const StatisticalView view = readStatisticalView(dir, rectangular, draws);
  run.legacyMagnitudeSide = view.legacyMagnitudeSide;
  run.inputFindings = readInputFindings(dir, device, run.points.size());
  attachInputView(run, view);
  return run;
}

std::optional<std::vector<float>> readDeviceFrequencies(const std::filesystem::path& file,
                                                        std::size_t count) {
  // The run's own reader, so that the report takes each frequency exactly as the run did.
  const std::string name = file.string();
  try {
    FreeFormatReader reader(AT_FDCWD, name.c_str());
    std::vector<float> frequencies;
    std::array<float, 3> values{};  // frequency, dB, degrees
    for (std::size_t i = 1; i <= count; ++i) {
      reader.readReals(values, "the frequency, dB and degree values", static_cast<int>(i));
      frequencies.push_back(values[0]);
    }
    return frequencies;
  } catch (const InputFailure&) {
    return std::nullopt;
  }
}

std::string frequencyText(float frequency) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), frequency,
                                    std::chars_format::fixed);
  std::string text(buffer.data(), result.ptr);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

std::optional<std::string> labelOfFrequency(float frequency) {
  // The run's own naming rule, so that the report finds exactly the files the run wrote.
  if (!isLabelFrequency(frequency)) return std::nullopt;
  return std::string(PointLabel(frequency).text());
}

std::string symbolOf(ResultMode mode) {
  return mode == ResultMode::kReflection ? "\u0393" : "Z";
}

std::string unitSuffix(ResultMode mode) {
  return mode == ResultMode::kReflection ? "" : " (\u03a9)";
}

std::string modeDescription(ResultMode mode) {
  return mode == ResultMode::kReflection ? "reflection coefficient (no unit)"
                                         : "impedance referred to 50 \u03a9 (ohms)";
}

}  // namespace solbound::plot
