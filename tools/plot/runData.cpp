/*
 * Reads a finished run into one structure, starting with the settings and the two summary files,
 * which must agree line by line. A first pass over the summary lines finds each point's frequency
 * and the label its files are named by. A second pass reads the region and arc files, and it has
 * to wait for the first, since a later point with the same label takes the files over. Points left
 * without files carry a reason instead. The statistical ellipses are attached last.
 */
#include "plot/runData.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <system_error>

#include "plot/deviceFrequencies.hpp"
#include "plot/inputError.hpp"
#include "plot/pointFileLabel.hpp"
#include "plot/textLines.hpp"

namespace solbound::plot {
namespace {

bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',';
}

// The error_code form reports a path that cannot be examined as absent instead of throwing.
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
  // Needs at least one candidate, as front() on an empty list is undefined.
  return labels.front();
}

std::string pointName(std::size_t index, const RunPoint& point) {
  return "point " + std::to_string(index + 1) + " (frequency " + point.frequencyText + ")";
}

}  // namespace

// Looks at the first value of the first line that is not blank: "  1,5" gives the token "1" and so
// the impedance. The token is compared as text, so "1.0" is rejected.
ResultMode parseResultMode(const std::vector<std::string>& lines, const std::string& file) {
  for (const std::string& line : lines) {
    const auto first = std::find_if_not(line.begin(), line.end(), isSeparator);
    // A line of commas alone counts as blank too, since commas are separators.
    if (first == line.end()) continue;  // blank lines are passed over
    const std::string token(first, std::find_if(first, line.end(), isSeparator));
    if (token == "0" || token == "+0" || token == "-0") return ResultMode::kReflection;
    if (token == "1" || token == "+1") return ResultMode::kImpedance;
    throw InputError(file, "the result mode \"" + token + "\" is neither 0 nor 1");
  }
  throw InputError(file, "holds no result mode");
}

FinishedRun readRun(const std::filesystem::path& dir) {
  FinishedRun run;
  const std::filesystem::path input = dir / "INPUT.TXT";
  run.settingsLines = readLines(input);
  run.mode = parseResultMode(run.settingsLines, displayName(input));

  const std::vector<SummaryLine> rectangular = readSummaryFile(dir / "RTEVO.TXT");
  const std::vector<SummaryLine> polar = readSummaryFile(dir / "PTEVO.TXT");
  const std::string polarName = displayName(dir / "PTEVO.TXT");
  // Checked before the loop below, which uses one index for both lists.
  if (polar.size() != rectangular.size()) {
    throw InputError(polarName, std::to_string(polar.size()) + " lines, but RTEVO.TXT has " +
                                    std::to_string(rectangular.size()));
  }
  for (std::size_t i = 0; i < polar.size(); ++i) {
    // Compares the text as written, so fields full of asterisks can be matched as well, though
    // they have no value.
    if (polar[i].frequency.text != rectangular[i].frequency.text) {
      throw InputError(polarName, "line " + std::to_string(i + 1) + ": frequency " +
                                      polar[i].frequency.text + ", but RTEVO.TXT has " +
                                      rectangular[i].frequency.text);
    }
  }

  // Frequencies from 10000 up show as asterisks in the summary; the run took them from ME.ME.
  std::optional<std::vector<std::string>> deviceFrequencies;
  const bool needDevice = std::any_of(rectangular.begin(), rectangular.end(), [](const auto& line) {
    return line.frequency.state == FieldState::kOverflow;
  });
  // ME.ME is opened just for this case; a run whose frequencies all fit the summary does not need
  // it.
  if (needDevice) deviceFrequencies = readDeviceFrequencies(dir / "ME.ME", rectangular.size());

  // Points with the same integer part of the frequency write the same pair of files; only the
  // last of them keeps its pair.
  std::vector<std::string> labels(rectangular.size());
  std::map<std::string, std::size_t> lastPointOfLabel;
  for (std::size_t i = 0; i < rectangular.size(); ++i) {
    // The values follow the member order of RunPoint, so a new member there has to be added here
    // at the same place.
    RunPoint point{rectangular[i], polar[i], std::nullopt, rectangular[i].frequency.text,
                   std::nullopt,   {},       std::nullopt};
    if (rectangular[i].frequency.isNumber()) {
      point.frequency = rectangular[i].frequency.value;
      labels[i] = chooseLabel(dir, pointFileLabels(rectangular[i].frequency));
    } else if (deviceFrequencies && rectangular[i].frequency.state == FieldState::kOverflow) {
      const std::string& text = (*deviceFrequencies)[i];
      // Text that yields no value leaves the point with no frequency and an empty label, and the
      // second pass then gives the reason.
      if (const auto value = frequencyValue(text)) {
        point.frequency = *value;
        point.frequencyText = text + " (ME.ME)";
        labels[i] = labelOfFrequency(*value).value_or("");
      }
    }
    // Later points overwrite earlier ones, so the map ends up with the last point of each label.
    // If 50.20 and 50.80 both get the label "50", the point at 50.80 keeps the files.
    if (!labels[i].empty()) lastPointOfLabel[labels[i]] = i;
    run.points.push_back(std::move(point));
  }

  for (std::size_t i = 0; i < run.points.size(); ++i) {
    RunPoint& point = run.points[i];
    // Three outcomes: no label, a label taken over by a later point, or files that belong to this
    // point and are read.
    if (labels[i].empty()) {
      const Field& frequency = rectangular[i].frequency;
      point.filesAbsentReason =
          "the frequency field holds " + describeMissing(frequency) +
          (frequency.state == FieldState::kOverflow ? " and ME.ME does not give it" : "") +
          ", so the names of the region and arc file are unknown";
    } else if (const std::size_t last = lastPointOfLabel.at(labels[i]); last != i) {
      point.filesAbsentReason = labels[i] + "R.TXT and " + labels[i] + "A.TXT were replaced by " +
                                pointName(last, run.points[last]) +
                                ", whose frequency has the same integer part";
    } else {
      PointFiles files;
      files.regionName = labels[i] + "R.TXT";
      files.arcName = labels[i] + "A.TXT";
      // Both files are read into a local object first, so `files` is set only when the pair is
      // complete.
      files.region = readRegionFile(dir / files.regionName);
      files.arcs = readArcFile(dir / files.arcName);
      point.files = std::move(files);
    }
  }
  const std::vector<StatisticalEllipse> ellipses = readStatisticalEllipses(dir, run.points.size());
  // Bounded by the ellipses returned, so an empty list leaves the points without one.
  for (std::size_t i = 0; i < ellipses.size(); ++i) run.points[i].ellipse = ellipses[i];
  return run;
}

}  // namespace solbound::plot
