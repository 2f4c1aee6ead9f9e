#include "plot/runData.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <system_error>

#include "plot/inputError.hpp"
#include "plot/pointFileLabel.hpp"
#include "plot/textLines.hpp"

namespace solbound::plot {
namespace {

bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',';
}

bool fileExists(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

/// The first label among the candidates whose region file exists; the first one if none does,
/// so that the missing file is the one reported.
std::string chooseLabel(const std::filesystem::path& dir, const std::vector<std::string>& labels) {
  for (const std::string& label : labels) {
    if (fileExists(dir / (label + "R.TXT"))) return label;
  }
  return labels.front();
}

std::string pointName(std::size_t index, const SummaryLine& line) {
  return "point " + std::to_string(index + 1) + " (frequency " + line.frequency.text + ")";
}

}  // namespace

ResultMode parseResultMode(const std::vector<std::string>& lines, const std::string& file) {
  for (const std::string& line : lines) {
    const auto first = std::find_if_not(line.begin(), line.end(), isSeparator);
    if (first == line.end()) continue;  // blank lines are passed over
    const std::string token(first, std::find_if(first, line.end(), isSeparator));
    if (token == "0" || token == "+0" || token == "-0") return ResultMode::kReflection;
    if (token == "1" || token == "+1") return ResultMode::kImpedance;
    throw InputError(file, "the result mode \"" + token + "\" is neither 0 nor 1");
  }
  throw InputError(file, "holds no result mode");
}

Run readRun(const std::filesystem::path& dir) {
  Run run;
  const std::filesystem::path input = dir / "INPUT.TXT";
  run.settingsLines = readLines(input);
  run.mode = parseResultMode(run.settingsLines, displayName(input));

  const std::vector<SummaryLine> rectangular = readSummaryFile(dir / "RTEVO.TXT");
  const std::vector<SummaryLine> polar = readSummaryFile(dir / "PTEVO.TXT");
  const std::string polarName = displayName(dir / "PTEVO.TXT");
  if (polar.size() != rectangular.size()) {
    throw InputError(polarName, std::to_string(polar.size()) + " lines, but RTEVO.TXT has " +
                                    std::to_string(rectangular.size()));
  }
  for (std::size_t i = 0; i < polar.size(); ++i) {
    if (polar[i].frequency.text != rectangular[i].frequency.text) {
      throw InputError(polarName, "line " + std::to_string(i + 1) + ": frequency " +
                                      polar[i].frequency.text + ", but RTEVO.TXT has " +
                                      rectangular[i].frequency.text);
    }
  }

  // Points with the same integer part of the frequency write the same pair of files; only the
  // last of them keeps its pair.
  std::vector<std::string> labels(rectangular.size());
  std::map<std::string, std::size_t> lastPointOfLabel;
  for (std::size_t i = 0; i < rectangular.size(); ++i) {
    const std::vector<std::string> candidates = pointFileLabels(rectangular[i].frequency);
    if (candidates.empty()) continue;
    labels[i] = chooseLabel(dir, candidates);
    lastPointOfLabel[labels[i]] = i;
  }

  for (std::size_t i = 0; i < rectangular.size(); ++i) {
    RunPoint point{rectangular[i], polar[i], std::nullopt, {}};
    if (labels[i].empty()) {
      point.filesAbsentReason = "the frequency field holds " +
                                describeMissing(rectangular[i].frequency) +
                                ", so the names of the region and arc file are unknown";
    } else if (const std::size_t last = lastPointOfLabel.at(labels[i]); last != i) {
      point.filesAbsentReason = labels[i] + "R.TXT and " + labels[i] + "A.TXT were replaced by " +
                                pointName(last, rectangular[last]) +
                                ", whose frequency has the same integer part";
    } else {
      PointFiles files;
      files.regionName = labels[i] + "R.TXT";
      files.arcName = labels[i] + "A.TXT";
      files.region = readRegionFile(dir / files.regionName);
      files.arcs = readArcFile(dir / files.arcName);
      point.files = std::move(files);
    }
    run.points.push_back(std::move(point));
  }
  return run;
}

}  // namespace solbound::plot
