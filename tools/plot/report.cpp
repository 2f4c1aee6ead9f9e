/*
 * Assembles the report page as one string and collects the charts as separate SVG documents.
 * Region charts are drawn first, because their outlines feed the Smith chart, the notes and the
 * summary table. The frequency charts come from series taken out of the summary lines, with gaps
 * where a field has no number. Each canvas is then used twice, as an inline element in the page
 * and as a document in the chart list, so both show the same drawing.
 */
#include "plot/report.hpp"

#include <cstdio>

#include "plot/frequencyChart.hpp"
#include "plot/phaseBands.hpp"
#include "plot/quantityNames.hpp"
#include "plot/regionChart.hpp"
#include "plot/runNotes.hpp"
#include "plot/smithChart.hpp"
#include "plot/summaryTable.hpp"

namespace solbound::plot {
namespace {

// A field without a number becomes an empty optional, which the series carry as a gap instead of a
// made-up value.
std::optional<double> numberOf(const Field& field) {
  return field.isNumber() ? std::optional<double>(field.value) : std::nullopt;
}

/// "points 3, 5 and 9" (numbers from 1); "point 3" for one.
std::string pointList(const std::vector<std::size_t>& indices) {
  std::string text = indices.size() == 1 ? "point " : "points ";
  for (std::size_t k = 0; k < indices.size(); ++k) {
    // The last number is joined with "and" and the ones before it with commas, so two points read
    // "points 3 and 5".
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
    // One missing part of the four is enough for the point to be listed.
    if (!p.frequency || !p.value || !p.lower || !p.upper) missing.push_back(i);
  }
  if (missing.empty()) return;
  content.notes.push_back("A value or bound is missing at " + pointList(missing) +
                          ": left out there (see the notes of the report).");
}

// `first` is the position of the value in the summary line; its lower and upper bound follow in
// the next two places. Real part and magnitude start at 0, imaginary part and phase at 3.
FrequencyChartContent seriesOf(const FinishedRun& run, bool polar, std::size_t first,
                               std::string title, std::string yLabel) {
  FrequencyChartContent content{std::move(title), std::move(yLabel), {}, {}};
  for (const RunPoint& point : run.points) {
    const SummaryLine& line = polar ? point.polar : point.rectangular;
    content.points.push_back({point.frequency, numberOf(line.values[first]),
                              numberOf(line.values[first + 1]), numberOf(line.values[first + 2])});
  }
  // Needs the finished points, so it comes after the loop.
  noteMissing(content);
  return content;
}

FrequencyChartContent phaseSeries(const FinishedRun& run) {
  // All readings are collected before unwrapping, because the turn chosen for one phase depends on
  // the phase before it.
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
  // Bands are matched to points by position, so unwrapPhases has to return one band per reading in
  // the same order.
  for (std::size_t i = 0; i < bands.size(); ++i) {
    content.points.push_back(
        {run.points[i].frequency, bands[i].valueDeg, bands[i].lowerDeg, bands[i].upperDeg});
    if (bands[i].aroundOrigin) aroundOrigin.push_back(i);
  }
  noteMissing(content);
  // This note is added whether or not anything is missing, since the plotted phases can differ
  // from the stored ones by whole turns.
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

// Index 2 gives "point-003.svg", and index 999 gives "point-1000.svg", as the width is a minimum.
// Even a 20-digit number needs 31 bytes with its terminator, so the buffer is large enough.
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
  // Escaping comes last and covers the whole text, so a "<" or "&" in the settings appears as a
  // character and not as markup.
  return escapeXml(text);
}

// Inserted into the page without escaping. The page is XHTML, so the style text must contain no
// "<" or "&".
constexpr const char* kStyle = R"(
body { font-family: sans-serif; margin: 2em; color: #222222; }
h1 { font-size: 1.6em; }
h2 { font-size: 1.25em; margin-top: 2em; border-bottom: 1px solid #cccccc; }
svg { display: block; margin: 1em 0; max-width: 100%; height: auto; }
table.summary { border-collapse: collapse; font-size: 0.85em; }
table.summary th, table.summary td { border: 1px solid #cccccc; padding: 0.2em 0.5em; }
table.summary td { text-align: right; font-family: monospace; }
td.missing { color: #a00000; font-style: italic; }
pre { background: #f4f4f4; padding: 0.6em; }
.regions { display: flex; flex-wrap: wrap; gap: 1em; }
)";

}  // namespace

// The order of the steps fixes both the page and the chart list: frequency charts, Smith chart if
// there is one, then one region chart per point.
Report buildReport(const FinishedRun& run) {
  Report report;
  const std::string s = symbolOf(run.mode);
  const std::string unit = unitSuffix(run.mode);

  std::vector<RegionChart> regionCharts;
  std::vector<RegionOutline> outlines;
  // Charts and outlines get one entry per point, also where the region is undefined, so index i
  // means the same point in both vectors and in run.points.
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    regionCharts.push_back(drawRegionChart(run.points[i], i + 1, run.mode));
    outlines.push_back(regionCharts.back().outline);
  }

  // The name is the chart's file name; the canvas supplies both the inline and the stand-alone
  // form.
  struct Section {
    std::string name;
    SvgCanvas canvas;
  };
  // The order of these entries is the order on the page and in report.charts.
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
  // Stays empty for impedances: the chart plots the result directly as a reflection coefficient,
  // which an impedance in ohms is not.
  std::optional<Section> smith;
  if (run.mode == ResultMode::kReflection)
    smith = Section{"smith.svg", drawSmithChart(run, outlines)};

  // A reference, so the appends below go straight into the report that is returned.
  std::string& html = report.html;
  html += "<!DOCTYPE html>\n";
  html += "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n";
  // Elements without content are closed with "/>", because XHTML must be well-formed XML.
  html += "<meta charset=\"UTF-8\"/>\n<title>Uncertainty report</title>\n<style>";
  html += kStyle;
  html += "</style>\n</head>\n<body>\n<h1>Uncertainty report</h1>\n";
  html += "<p>Result: " + escapeXml(modeDescription(run.mode)) +
          ". Frequency points: " + std::to_string(run.points.size()) + ".</p>\n";
  html += "<p>Every chart is also a file of its own in the folder <code>" +
          std::string(kChartFolder) + "/</code> beside this page.</p>\n";
  html += "<h2>Settings (INPUT.TXT)</h2>\n<pre>" + settingsText(run.settingsLines) + "</pre>\n";

  html += "<h2>Notes</h2>\n";
  const std::vector<std::string> notes = runNotes(run, outlines);
  if (notes.empty()) {
    html += "<p>Every field of the run's files holds a number, and every region is drawn.</p>\n";
  } else {
    html += "<ul class=\"notes\">\n";
    // Notes arrive as plain text that can quote field contents from the files, so they are escaped
    // here.
    for (const std::string& note : notes) html += "<li>" + escapeXml(note) + "</li>\n";
    html += "</ul>\n";
  }

  html += "<h2>Over frequency</h2>\n";
  for (const Section& section : overview) {
    html += section.canvas.element();
    report.charts.push_back({section.name, section.canvas.document()});
  }
  if (smith) {
    html += "<h2>Smith chart</h2>\n" + smith->canvas.element();
    report.charts.push_back({smith->name, smith->canvas.document()});
  }

  html += "<h2>Summary values</h2>\n" + summaryTableHtml(run, outlines);

  html += "<h2>Uncertainty regions</h2>\n<div class=\"regions\">\n";
  // The id and the file name both count from 1: index 0 gives "point-1" in the page and
  // "point-001.svg" in the chart list.
  for (std::size_t i = 0; i < regionCharts.size(); ++i) {
    html += "<div id=\"point-" + std::to_string(i + 1) + "\">\n" +
            regionCharts[i].canvas.element() + "</div>\n";
    report.charts.push_back({chartName(i), regionCharts[i].canvas.document()});
  }
  html += "</div>\n</body>\n</html>\n";
  return report;
}

}  // namespace solbound::plot
