#include "plot/report.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <system_error>

#include "plot/frequencyChart.hpp"
#include "plot/regionChart.hpp"
#include "plot/runData.hpp"
#include "files/resultFiles.hpp"

#ifndef SOLBOUND_VERSION
#define SOLBOUND_VERSION "unknown"
#endif
#include "plot/smithChart.hpp"
#include "plot/svgDrawing.hpp"

namespace solbound::plot {

namespace {

/// A share as a whole percentage: "37 %".
std::string percent(double share) {
  return formatFixed(100.0 * share, 0) + " %";
}

/// Whether the point's first-order check lies above the share at which the program warns.
bool flaggedByFirstOrderCheck(const RunPoint& point) {
  return point.firstOrderExcess && *point.firstOrderExcess > api::kFirstOrderWarningShare;
}

std::optional<double> numberOf(const Field& field) {
  return field.isNumber() ? std::optional<double>(field.value) : std::nullopt;
}

/// "points 3, 5 and 9" (numbers from 1); "point 3" for one.
std::string pointList(const std::vector<std::size_t>& indices) {
  std::string text = indices.size() == 1 ? "point " : "points ";
  for (std::size_t k = 0; k < indices.size(); ++k) {
    if (k > 0) text += k + 1 == indices.size() ? " and " : ", ";
    text += std::to_string(indices[k] + 1);
  }
  return text;
}

/// A note naming the points whose value or a bound is missing, or nothing.
void noteMissing(FrequencyChartContent& content) {
  std::vector<std::size_t> missing;
  for (std::size_t i = 0; i < content.points.size(); ++i) {
    const SeriesPoint& p = content.points[i];
    if (!p.frequency || !p.value || !p.lower || !p.upper) missing.push_back(i);
  }
  if (missing.empty()) return;
  content.notes.push_back("A value or bound is missing at " + pointList(missing) +
                          ": left out there (see the notes of the report).");
}

FrequencyChartContent seriesOf(const FinishedRun& run, bool polar, std::size_t first,
                               std::string title, std::string yLabel) {
  FrequencyChartContent content{std::move(title), std::move(yLabel), {}, {}};
  for (const RunPoint& point : run.points) {
    const SummaryLine& line = polar ? point.polar : point.rectangular;
    content.points.push_back({point.frequency, numberOf(line.values[first]),
                              numberOf(line.values[first + 1]), numberOf(line.values[first + 2])});
  }
  noteMissing(content);
  return content;
}

FrequencyChartContent phaseSeries(const FinishedRun& run) {
  std::vector<PhaseReading> readings;
  for (const RunPoint& point : run.points) {
    const auto& v = point.polar.values;
    readings.push_back({numberOf(v[3]), numberOf(v[4]), numberOf(v[5])});
  }
  const std::vector<PhaseBand> bands = unwrapPhases(readings);
  const std::string s = symbolOf(run.mode);
  FrequencyChartContent content{
      "Phase of " + s + " over frequency", "arg " + s + " (\u00b0)", {}, {}};
  std::vector<std::size_t> aroundOrigin;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    content.points.push_back(
        {run.points[i].frequency, bands[i].valueDeg, bands[i].lowerDeg, bands[i].upperDeg});
    if (bands[i].aroundOrigin) aroundOrigin.push_back(i);
  }
  noteMissing(content);
  content.notes.push_back(
      "Phases unwrapped: each value within 180\u00b0 of the one before, each band around its "
      "value.");
  if (!aroundOrigin.empty()) {
    content.notes.push_back("Region around the origin (every phase possible) at " +
                            pointList(aroundOrigin) +
                            ": a band of 360\u00b0 centred on the value.");
  }
  return content;
}

std::string chartName(std::size_t index) {
  char name[32];
  std::snprintf(name, sizeof name, "point-%03zu.svg", index + 1);
  return name;
}

/// INPUT.TXT as text that is safe in the page: printable ASCII kept, anything else as "?".
std::string settingsText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    for (const char c : line) text += (c >= 0x20 && c < 0x7f) || c == '\t' ? c : '?';
    text += '\n';
  }
  return escapeXml(text);
}

/// A setting as the run read it: the shortest text that reads back as the same float.
std::string settingText(float value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string row(const std::string& name, const std::string& value, const std::string& unit) {
  return "<tr><th>" + escapeXml(name) + "</th><td>" + escapeXml(value) + "</td><td>" +
         escapeXml(unit) + "</td></tr>\n";
}

/// The header block: where the report comes from, and the settings by name with their units.
std::string headerHtml(const FinishedRun& run) {
  const RunSettings& s = run.settings;
  std::string html = "<table class=\"header\">\n";
  html += row("Report by", programAndVersion(), "");
  html += row("Run folder", run.directory, "");
  html += row("Run files written", run.filesDate, "(RTEVO.TXT, PTEVO.TXT)");
  html += row("Result", modeDescription(run.mode), "");
  html += row("Frequency points", std::to_string(run.points.size()), "");
  html += "</table>\n";
  html += "<h2>Settings (INPUT.TXT)</h2>\n<table class=\"settings\">\n";
  html += "<tr><th>Setting</th><th>Value</th><th>Unit</th></tr>\n";
  html += row("Result mode", std::to_string(s.resultMode),
              s.resultMode == 0 ? "0: reflection coefficient" : "1: impedance");
  html += row("Frequency points asked for", std::to_string(s.pointCount), "");
  html += row("Short: largest loss of its magnitude below 1",
              settingText(s.shortMagnitudeDeviation), "no unit");
  html += row("Load: radius of the disc around its reflection coefficient",
              settingText(s.loadReflectionRadius), "no unit");
  html += row("Open: largest loss of its magnitude below 1",
              settingText(s.openMagnitudeDeviation), "no unit");
  html += row("Short: half-width of its phase deviation", settingText(s.shortPhaseHalfWidthDeg),
              "degrees");
  html += row("Open: half-width of its phase deviation", settingText(s.openPhaseHalfWidthDeg),
              "degrees");
  html += row("Resolution factor (multiplies every display resolution)",
              settingText(s.resolutionFactor), "no unit");
  html += "</table>\n<p>INPUT.TXT as it stands:</p>\n<pre>" + settingsText(run.settingsLines) +
          "</pre>\n";
  return html;
}

/// Runs with more points than this show the regions as a grid of small charts, each linked to
/// its large chart in the chart folder.
constexpr std::size_t kMostLargeRegionCharts = 12;

constexpr const char* kStyle = R"(
body { font-family: sans-serif; margin: 2em; color: #222222; }
h1 { font-size: 1.6em; }
h2 { font-size: 1.25em; margin-top: 2em; border-bottom: 1px solid #cccccc; }
svg { display: block; margin: 1em 0; max-width: 100%; height: auto; }
table.header th, table.settings th { text-align: left; padding: 0.1em 1em 0.1em 0; }
table.header td, table.settings td { padding: 0.1em 1em 0.1em 0; }
table.settings td:nth-child(2) { font-family: monospace; text-align: right; }
.table-scroll { overflow-x: auto; }
table.summary { border-collapse: collapse; font-size: 0.85em; }
table.summary th, table.summary td { border: 1px solid #cccccc; padding: 0.2em 0.5em; }
table.summary td { text-align: right; font-family: monospace; white-space: nowrap; }
td.missing { color: #a00000; font-style: italic; }
pre { background: #f4f4f4; padding: 0.6em; }
.regions { display: flex; flex-wrap: wrap; gap: 1em; }
.grid { display: flex; flex-wrap: wrap; gap: 0.3em; }
.grid svg { margin: 0; }
.grid a { display: block; border: 1px solid transparent; }
.grid a:hover { border-color: #1f4e9a; }
.chart { break-inside: avoid; page-break-inside: avoid; }
@page { size: A4 landscape; margin: 10mm; }
@media print {
  body { margin: 0; font-size: 9pt; }
  h2 { break-after: avoid; page-break-after: avoid; margin-top: 1em; }
  .table-scroll { overflow: visible; }
  table.summary { font-size: 6pt; width: 100%; }
  table.summary th, table.summary td { padding: 0.1em 0.2em; white-space: normal; }
  table.summary thead { display: table-header-group; }
  table.summary tr { break-inside: avoid; page-break-inside: avoid; }
  svg { max-width: 100%; height: auto; break-inside: avoid; page-break-inside: avoid; }
  a { color: inherit; text-decoration: none; }
}
)";

/// A heading kept with its chart: both in one block that a page break does not split.
std::string section(const std::string& heading, const std::string& chart) {
  return "<div class=\"chart\">\n" + heading + chart + "</div>\n";
}

}  // namespace

std::string programAndVersion() {
  return std::string("solbound-plot ") + SOLBOUND_VERSION;
}

Report buildReport(const FinishedRun& run) {
  Report report;
  const std::string s = symbolOf(run.mode);
  const std::string unit = unitSuffix(run.mode);

  std::vector<RegionChart> regionCharts;
  std::vector<RegionOutline> outlines;
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    regionCharts.push_back(drawRegionChart(run.points[i], i + 1, run.mode));
    outlines.push_back(regionCharts.back().outline);
  }

  struct Section {
    std::string name;
    SvgCanvas canvas;
  };
  std::vector<Section> overview;
  overview.push_back({"magnitude.svg", drawFrequencyChart(seriesOf(
                                           run, true, 0, "Magnitude of " + s + " over frequency",
                                           "|" + s + "|" + unit))});
  overview.push_back({"phase.svg", drawFrequencyChart(phaseSeries(run))});
  overview.push_back(
      {"real.svg", drawFrequencyChart(seriesOf(
                       run, false, 0, "Real part of " + s + " over frequency", "Re " + s + unit))});
  overview.push_back(
      {"imaginary.svg",
       drawFrequencyChart(seriesOf(run, false, 3, "Imaginary part of " + s + " over frequency",
                                   "Im " + s + unit))});
  std::optional<Section> smith;
  if (run.mode == ResultMode::kReflection)
    smith = Section{"smith.svg", drawSmithChart(run, outlines)};

  std::string& html = report.html;
  html += "<!DOCTYPE html>\n";
  html += "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n";
  html += "<meta charset=\"UTF-8\"/>\n<title>Uncertainty report</title>\n<style>";
  html += kStyle;
  html += "</style>\n</head>\n<body>\n<h1>Uncertainty report</h1>\n";
  html += headerHtml(run);
  html +=
      "<p>Frequencies in MHz, phases in degrees. Every chart is also a file of its own in "
      "the folder <code>" +
      std::string(kChartFolder) + "/</code> beside this page.</p>\n";

  html += "<h2>Notes</h2>\n" + firstOrderCheckHtml(run);
  const std::vector<std::string> notes = runNotes(run, regionCharts);
  if (notes.empty()) {
    html += "<p>Every field of the run's files holds a number, and every region is drawn.</p>\n";
  } else {
    html += "<ul class=\"notes\">\n";
    for (const std::string& note : notes) html += "<li>" + escapeXml(note) + "</li>\n";
    html += "</ul>\n";
  }

  for (std::size_t k = 0; k < overview.size(); ++k) {
    html += section(k == 0 ? "<h2>Over frequency</h2>\n" : "", overview[k].canvas.element());
    report.charts.push_back({overview[k].name, overview[k].canvas.document()});
  }
  if (smith) {
    html += section("<h2>Smith chart</h2>\n", smith->canvas.element());
    report.charts.push_back({smith->name, smith->canvas.document()});
  }

  html += "<h2>Summary values</h2>\n<div class=\"table-scroll\">\n" +
          summaryTableHtml(run, regionCharts) + "</div>\n";

  html += "<h2>Uncertainty regions</h2>\n";
  const bool grid = regionCharts.size() > kMostLargeRegionCharts;
  if (grid) {
    html +=
        "<p>Each small chart links to the point's large chart (with axes, the polar bounds "
        "and the origin) in the folder <code>" +
        std::string(kChartFolder) + "/</code>.</p>\n<div class=\"grid\">\n";
  } else {
    html += "<div class=\"regions\">\n";
  }
  for (std::size_t i = 0; i < regionCharts.size(); ++i) {
    const std::string id = "point-" + std::to_string(i + 1);
    if (grid) {
      html += "<a id=\"" + id + "\" href=\"" + std::string(kChartFolder) + "/" + chartName(i) +
              "\">" + regionCharts[i].thumbnail.element() + "</a>\n";
    } else {
      html += "<div class=\"chart\" id=\"" + id + "\">\n" + regionCharts[i].canvas.element() +
              "</div>\n";
    }
    report.charts.push_back({chartName(i), regionCharts[i].canvas.document()});
  }
  html += "</div>\n</body>\n</html>\n";
  return report;
}

namespace {

/// "the real part (NaN) and the lower bound of the real part (NaN)".
std::string listMissing(const SummaryLine& line, const std::array<std::string, 6>& names) {
  std::vector<std::string> items;
  for (std::size_t k = 0; k < line.values.size(); ++k) {
    if (!line.values[k].isNumber()) {
      items.push_back("the " + names[k] + " (" + describeMissing(line.values[k]) + ")");
    }
  }
  std::string text;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k > 0) text += k + 1 == items.size() ? " and " : ", ";
    text += items[k];
  }
  return text;
}

/// "12 fields hold NaN, 2 hold asterisks (value too wide for its field)" for the fields given.
std::string countMissing(const std::vector<const Field*>& fields) {
  std::map<std::string, int> counts;
  for (const Field* field : fields) {
    if (!field->isNumber()) ++counts[describeMissing(*field)];
  }
  std::string text;
  for (const auto& [what, count] : counts) {
    if (!text.empty()) text += ", ";
    text += std::to_string(count) + (count == 1 ? " field holds " : " fields hold ") + what;
  }
  return text;
}

std::vector<const Field*> fieldsOf(const RegionFile& region) {
  std::vector<const Field*> fields{&region.value.re, &region.value.im};
  for (const PlanePoint& vertex : region.vertices) {
    fields.push_back(&vertex.re);
    fields.push_back(&vertex.im);
  }
  for (const EdgeRow& edge : region.edges) {
    fields.push_back(&edge.firstVertex);
    fields.push_back(&edge.secondVertex);
  }
  for (const BoundPair* pair :
       {&region.real, &region.imaginary, &region.magnitude, &region.phase}) {
    fields.push_back(&pair->lower);
    fields.push_back(&pair->upper);
  }
  return fields;
}

std::vector<const Field*> fieldsOf(const ArcTable& arcs) {
  std::vector<const Field*> fields;
  for (const ArcRow& arc : arcs) {
    for (const Field* field : {&arc.startVertex, &arc.endVertex, &arc.centreRe, &arc.centreIm,
                               &arc.radius, &arc.startAngle, &arc.endAngle}) {
      fields.push_back(field);
    }
  }
  return fields;
}

std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

}  // namespace

std::string pointTitle(const FinishedRun& run, std::size_t index) {
  return "point " + std::to_string(index + 1) + " (frequency " + frequencyLabel(run.points[index]) +
         ")";
}

std::vector<std::string> runNotes(const FinishedRun& run, const std::vector<RegionChart>& charts) {
  std::vector<std::string> notes;
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    const RunPoint& point = run.points[i];
    const std::string title = capitalised(pointTitle(run, i));
    if (!point.rectangular.frequency.isNumber()) {
      const std::string what = describeMissing(point.rectangular.frequency);
      notes.push_back(point.frequency
                          ? title + ": the frequency field of the summary files holds " + what +
                                "; the frequency is taken from ME.ME."
                          : title + ": the frequency field holds " + what +
                                "; the point is left out of the charts over frequency.");
    }
    if (const std::string missing = listMissing(point.rectangular, kRectangularFieldNames);
        !missing.empty()) {
      notes.push_back(title + ": RTEVO.TXT has no number for " + missing + ".");
    }
    if (const std::string missing = listMissing(point.polar, kPolarFieldNames); !missing.empty()) {
      notes.push_back(title + ": PTEVO.TXT has no number for " + missing + ".");
    }
    if (!point.files) {
      notes.push_back(title + ": no region is drawn: " + point.filesAbsentReason + ".");
      continue;
    }
    if (const std::string missing = countMissing(fieldsOf(point.files->region)); !missing.empty()) {
      notes.push_back(title + ": in " + point.files->regionName + " " + missing + ".");
    }
    if (const std::string missing = countMissing(fieldsOf(point.files->arcs)); !missing.empty()) {
      notes.push_back(title + ": in " + point.files->arcName + " " + missing + ".");
    }
    const RegionChart& chart = charts[i];
    if (chart.departs) {
      notes.push_back(title + ": the boundary in " + point.files->regionName + " and " +
                      point.files->arcName +
                      " departs from the region of the corners and radius by " +
                      formatFixed(chart.departure, 7) + ", more than 1/1000 of its size " +
                      formatFixed(chart.regionSize, 7) + "; the chart shows both.");
    }
    if (!chart.outline.defined()) {
      notes.push_back(title + ": the region is undefined: " + chart.outline.undefinedReason + ".");
    }
    if (flaggedByFirstOrderCheck(point)) {
      notes.push_back(title + ": the exact model lies " + percent(*point.firstOrderExcess) +
                      " of the region's size beyond the first-order region; its bounds may not "
                      "hold there.");
    }
  }
  return notes;
}

std::string firstOrderCheckHtml(const FinishedRun& run) {
  std::optional<std::size_t> largest;
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    const std::optional<float>& e = run.points[i].firstOrderExcess;
    if (e && std::isfinite(*e) && (!largest || *e > *run.points[*largest].firstOrderExcess)) {
      largest = i;
    }
  }
  if (!largest) return "";
  return "<p>First-order check (the exact error model at the corners of each region): the "
         "largest excess of the run is " +
         percent(*run.points[*largest].firstOrderExcess) + " of the region's size, at " +
         escapeXml(pointTitle(run, *largest)) + "; points above " +
         percent(api::kFirstOrderWarningShare) + " are named in the notes.</p>\n";
}

namespace {

std::string cell(const Field& field) {
  if (field.isNumber()) return "<td>" + escapeXml(field.text) + "</td>";
  return "<td class=\"missing\">missing: " + escapeXml(describeMissing(field)) + "</td>";
}

/// A phase field (radians in the file) in degrees, to the file's resolution.
std::string degreeCell(const Field& field) {
  if (!field.isNumber()) return cell(field);
  return "<td>" + formatFixed(field.value * (180.0 / std::numbers::pi), 5) + "</td>";
}

std::string heading(const std::string& text) {
  return "<th>" + escapeXml(text) + "</th>";
}

}  // namespace

std::string summaryTableHtml(const FinishedRun& run, const std::vector<RegionChart>& charts) {
  const std::string s = symbolOf(run.mode);
  const std::string unit = unitSuffix(run.mode);
  std::string html = "<table class=\"summary\">\n<thead>\n<tr>";
  html += heading("Point") + heading("Frequency (MHz)");
  const std::vector<std::string> names{
      "Re " + s + unit,     "lower", "upper", "Im " + s + unit,         "lower", "upper",
      "|" + s + "|" + unit, "lower", "upper", "arg " + s + " (\u00b0)", "lower", "upper"};
  for (const std::string& name : names) {
    html += heading(name);
  }
  html += heading("Region") + "</tr>\n</thead>\n<tbody>\n";
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    const RunPoint& point = run.points[i];
    const std::string number = std::to_string(i + 1);
    html += "<tr><td>" + number + "</td>";
    if (!point.rectangular.frequency.isNumber() && point.frequency) {
      html += "<td class=\"missing\">" + escapeXml(point.frequencyText) + " (ME.ME)</td>";
    } else {
      html += cell(point.rectangular.frequency);
    }
    for (const Field& field : point.rectangular.values) html += cell(field);
    for (std::size_t k = 0; k < 3; ++k) html += cell(point.polar.values[k]);
    for (std::size_t k = 3; k < 6; ++k) html += degreeCell(point.polar.values[k]);
    std::string state = !charts[i].outline.defined() ? (point.files ? "undefined" : "none")
                        : charts[i].departs          ? "drawn; files depart"
                                                     : "drawn";
    if (flaggedByFirstOrderCheck(point))
      state += "; first order " + percent(*point.firstOrderExcess);
    html += "<td><a href=\"#point-" + number + "\">" + state + "</a></td></tr>\n";
  }
  html += "</tbody>\n</table>\n";
  return html;
}

namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) throw OutputError(displayName(file) + ": cannot be written");
}

void removeQuietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

void renameOrThrow(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) throw OutputError(displayName(to) + ": cannot be put in place: " + error.message());
}

}  // namespace

void writeReport(const fs::path& dir, const Report& report) {
  const fs::path base = dir.empty() ? fs::path(".") : dir;
  const fs::path page = dir / "report.html";
  const fs::path folder = dir / kChartFolder;
  const fs::path newPage = base / ".report.html.new";
  const fs::path newFolder = base / ".report.new";
  const fs::path oldFolder = base / ".report.old";
  removeQuietly(newPage);
  removeQuietly(newFolder);
  removeQuietly(oldFolder);
  try {
    std::error_code error;
    fs::create_directory(newFolder, error);
    if (error) throw OutputError(displayName(folder) + ": cannot be created: " + error.message());
    for (const ChartFile& chart : report.charts) writeBytes(newFolder / chart.name, chart.svg);
    writeBytes(newPage, report.html);

    const bool hadFolder = fs::exists(fs::symlink_status(folder, error));
    if (hadFolder) renameOrThrow(folder, oldFolder);
    const auto restoreEarlierCharts = [&] {
      if (!hadFolder) return;
      std::error_code ignored;
      fs::rename(oldFolder, folder, ignored);
    };
    try {
      renameOrThrow(newFolder, folder);
    } catch (const OutputError&) {
      restoreEarlierCharts();
      throw;
    }
    try {
      renameOrThrow(newPage, page);
    } catch (const OutputError&) {
      removeQuietly(folder);
      restoreEarlierCharts();
      throw;
    }
  } catch (const OutputError&) {
    removeQuietly(newPage);
    removeQuietly(newFolder);
    throw;
  }
  removeQuietly(oldFolder);
}

}  // namespace solbound::plot
