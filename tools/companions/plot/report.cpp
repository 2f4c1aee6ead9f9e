/*
 * Turns a finished run into one XHTML page, a set of SVG chart files and a CSV, first wholly in
 * memory and then on disk. buildReport draws each point's region chart before anything else,
 * because the notes, the summary table and the Smith chart take their data from those charts, and
 * the CSV takes its labels from the notes. The helpers then return the page's fragments in reading
 * order, and two of them also append chart files to the Report they are handed. writeReport writes
 * the finished Report under temporary names and renames it into place, undoing the swap when a
 * rename fails.
 */
#include "plot/report.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <system_error>

#include "files/resultFiles.hpp"
#include "plot/frequencyChart.hpp"
#include "plot/frequencySeries.hpp"
#include "plot/pointPicker.hpp"
#include "plot/regionChart.hpp"
#include "plot/resultsCsv.hpp"
#include "plot/runData.hpp"
#include "plot/runNotes.hpp"
#include "plot/summaryTable.hpp"

#ifndef SOLBOUND_VERSION
// A build that passes no version still compiles; its report then reads "solbound-plot unknown".
#define SOLBOUND_VERSION "unknown"
#endif
#include "plot/smithChart.hpp"
#include "plot/svgDrawing.hpp"

namespace solbound::plot {

namespace {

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
  // The value must stay a float here: as a double, 0.1f would print as 0.10000000149011612 instead
  // of 0.1. The shortest text of a float fits the 64 characters easily, so the result's error code
  // is not looked at. to_chars writes no terminating zero, hence the string built from a range.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// Escapes all three cells, so callers pass plain text; markup handed in here would show up
// literally on the page.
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
  // The number of points read from the run. The settings table below gives the number asked for,
  // so a run holding fewer or more points can be recognised by comparing the two.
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
  html += row("Open: largest loss of its magnitude below 1", settingText(s.openMagnitudeDeviation),
              "no unit");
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

// The page is XHTML, where a style element is parsed like any other text: a "<" or "&" added here
// would break the page. The class names have to match those written by the functions below and by
// the table and picker code. In a settings row the th is the first child, so td:nth-child(2) picks
// the value cell, not the unit.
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
.picker img { display: block; max-width: 100%; height: auto; margin: 0.5em 0; }
#picker-slider { width: 30em; max-width: 60%; vertical-align: middle; }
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
  .picker, .picker-heading { display: none; }
}
)";

/// A heading kept with its chart: both in one block that a page break does not split.
std::string section(const std::string& heading, const std::string& chart) {
  // The heading goes in as markup, unescaped, and may be empty, as it is for the charts over
  // frequency.
  return "<div class=\"chart\">\n" + heading + chart + "</div>\n";
}

}  // namespace

namespace {

/// What the check by draws found over the run, or why there is none.
std::string drawCheckHtml(const FinishedRun& run) {
  // A run without draws gets no section at all, unlike a run that has draws configured but no
  // point checked, which gets the "Not made" sentence below.
  if (run.draws.draws == 0) return "";
  std::string html = "<h2>Check by random draws</h2>\n<p class=\"draw-check\">";
  std::size_t checked = 0;
  std::size_t allInside = 0;
  // Both start at the opposite end of the range 0 to 1, so the first checked point sets both.
  // Shares of 0.94 and 0.97 end as "94.00 % to 97.00 %".
  double lowest = 1.0;
  double highest = 0.0;
  for (const RunPoint& point : run.points) {
    // Points without a check count neither as checked nor as failed. Leaving out those with zero
    // draws also keeps the division below from dividing by zero.
    if (!point.drawCheck || point.drawCheck->draws == 0) continue;
    const api::DrawCheck& c = *point.drawCheck;
    ++checked;
    // A point counts only when every one of its draws is inside; a single draw outside the region
    // takes it out of the total.
    if (c.insideRegion == c.draws) ++allInside;
    const double share = static_cast<double>(c.insideEllipse) / static_cast<double>(c.draws);
    lowest = std::min(lowest, share);
    highest = std::max(highest, share);
  }
  if (checked == 0) {
    return html +
           "Not made: the run's inputs (INPUT.TXT and the four reading files) are not there or "
           "hold another number of points.</p>\n";
  }
  html += std::to_string(run.draws.draws) + " draws per point (seed " +
          std::to_string(run.draws.seed) +
          ") of every input quantity within its bounds, uniform (the load's reflection uniform "
          "in its disc, the standards' magnitudes " +
          (run.legacyMagnitudeSide ? "above 1, the legacy side" : "below 1, the passive side") +
          ", which the run's bounds show it took), each carried through the exact error model. "
          "Every draw fell inside the "
          "worst-case region at " +
          std::to_string(allInside) + " of " + std::to_string(checked) + " points; the " +
          escapeXml(ellipseLabel()) + " held " + formatFixed(100 * lowest, 2) + " % to " +
          formatFixed(100 * highest, 2) +
          " % of a point's draws (a normal distribution would put 95 % in it; the table gives "
          "each point's shares).</p>\n";
  return html;
}

}  // namespace

std::string regionChartFile(std::size_t index) {
  // Pads to three digits and grows beyond them: index 2 gives point-003.svg, index 999 gives
  // point-1000.svg. Even the longest 64-bit number, with 20 digits, fits the 32 characters. The
  // grid's links and the written files both take their names from here, so they cannot drift
  // apart.
  char name[32];
  std::snprintf(name, sizeof name, "point-%03zu.svg", index + 1);
  return name;
}

std::string programAndVersion() {
  return std::string("solbound-plot ") + SOLBOUND_VERSION;
}

namespace {

/// The first-order check over the run: its largest excess and where.
std::string firstOrderCheckHtml(const FinishedRun& run) {
  // Holds the index rather than the value, since the sentence also needs the point's number and
  // frequency.
  std::optional<std::size_t> largest;
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    const std::optional<float>& e = run.points[i].firstOrderExcess;
    // Values that are not finite are passed over before the comparison: a NaN kept as the largest
    // would make each later comparison false and hide the real maximum. With equal excesses the
    // earlier point stays.
    if (e && std::isfinite(*e) && (!largest || *e > *run.points[*largest].firstOrderExcess)) {
      largest = i;
    }
  }
  if (!largest) return "";
  return "<p>First-order check (the exact error model at the corners of each region): the "
         "largest excess of the run is " +
         percentText(*run.points[*largest].firstOrderExcess) + " of the region's size, at " +
         escapeXml("point " + std::to_string(*largest + 1) + " (frequency " +
                   frequencyLabel(run.points[*largest]) + ")") +
         "; points above " + percentText(api::kFirstOrderWarningShare) +
         " are named in the notes.</p>\n";
}

/// The notes: the first-order check over the run, then one sentence per kind of finding, or
/// that there is none.
std::string notesHtml(const FinishedRun& run, const RunNotes& runNotes) {
  const std::vector<std::string> notes = runNotes.sentences();
  if (notes.empty()) {
    return "<h2>Notes</h2>\n" + firstOrderCheckHtml(run) +
           "<p>Every field of the run's files holds a number, and every region is drawn.</p>\n";
  }
  std::string html = "<h2>Notes</h2>\n" + firstOrderCheckHtml(run) + "<ul class=\"notes\">\n";
  // Notes are plain text and are escaped here, whereas the first-order paragraph above arrives as
  // finished markup and must not be escaped again.
  for (const std::string& note : notes) html += "<li>" + escapeXml(note) + "</li>\n";
  return html + "</ul>\n";
}

/// The charts over frequency and the Smith chart (reflection mode), into the page and the
/// chart folder.
std::string overviewHtml(const FinishedRun& run, const std::vector<RegionOutline>& outlines,
                         Report& report) {
  std::string html = "<h2>Over frequency</h2>\n";
  for (const NamedChart& chart : chartsOverFrequency(run)) {
    // One canvas serves twice: element() is the part placed inline in the page, document() the
    // standalone file. Both therefore show the same drawing.
    const SvgCanvas canvas = drawFrequencyChart(chart.content);
    html += section("", canvas.element());
    report.charts.push_back({chart.file, canvas.document()});
  }
  // The Smith chart is a chart of the reflection coefficient, so an impedance run gets neither the
  // section nor smith.svg.
  if (run.mode == ResultMode::kReflection) {
    const SvgCanvas smith = drawSmithChart(run, outlines);
    html += section("<h2>Smith chart</h2>\n", smith.element());
    report.charts.push_back({"smith.svg", smith.document()});
  }
  return html;
}

/// The regions: the large charts in the page for a few points, else a grid of small charts on
/// one common scale, each a link to its large chart in the chart folder.
std::string regionsHtml(const FinishedRun& run, const std::vector<RegionChart>& charts,
                        Report& report) {
  std::string html = "<h2>Uncertainty regions</h2>\n";
  // With 12 points the large charts stand in the page; from 13 on the grid takes their place.
  const bool grid = charts.size() > kMostLargeRegionCharts;
  // Taken over all charts, not per chart, so that the sizes of two thumbnails can be compared by
  // eye.
  const double span = commonThumbnailSpan(charts);
  if (grid) {
    html +=
        "<p>Each small chart links to the point's large chart (with axes, the polar bounds "
        "and the origin) in the folder <code>" +
        std::string(kChartFolder) +
        "/</code>. Every small chart has the same scale: its frame is " +
        escapeXml(formatSignificant(span, 3) + unitSuffix(run.mode)) +
        " wide and high, centred on the point's region.</p>\n<div class=\"grid\">\n";
  } else {
    html += "<div class=\"regions\">\n";
  }
  for (std::size_t i = 0; i < charts.size(); ++i) {
    const std::string id = "point-" + std::to_string(i + 1);
    if (grid) {
      // The link is relative to report.html, so the page and its folder can be moved together. The
      // charts and the run's points are matched by index and must be in the same order.
      html += "<a id=\"" + id + "\" href=\"" + std::string(kChartFolder) + "/" +
              regionChartFile(i) + "\">" +
              drawRegionThumbnail(charts[i], run.points[i], i + 1, span).element() + "</a>\n";
    } else {
      html += "<div class=\"chart\" id=\"" + id + "\">\n" + charts[i].canvas.element() + "</div>\n";
    }
    // The large chart becomes a file in either layout; in the grid it is the target of the link
    // just written.
    report.charts.push_back({regionChartFile(i), charts[i].canvas.document()});
  }
  // Closes whichever of the two containers was opened above.
  return html + "</div>\n";
}

}  // namespace

Report buildReport(const FinishedRun& run) {
  Report report;
  std::vector<RegionChart> regionCharts;
  std::vector<RegionOutline> outlines;
  // Fills both lists in point order, so that index i means the same point in the run, the charts
  // and the outlines; the functions called below rely on this.
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    regionCharts.push_back(drawRegionChart(run.points[i], i + 1, run.mode));
    outlines.push_back(regionCharts.back().outline);
  }
  // Collected once, after all the charts, and shared by the CSV, the notes section and the summary
  // table, so the three agree on what is said of a point.
  const RunNotes runNotes = collectRunNotes(run, regionCharts);
  report.results = resultsCsv(run, runNotes);

  // Refers to a member of the report being built. The calls below that receive the report append
  // only to its chart list, so the text gathered here is not disturbed.
  std::string& html = report.html;
  html += "<!DOCTYPE html>\n";
  html += "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n";
  html += "<meta charset=\"UTF-8\"/>\n<title>Uncertainty report</title>\n<style>";
  html += kStyle;
  html += "</style>\n</head>\n<body>\n<h1>Uncertainty report</h1>\n";
  html += headerHtml(run);
  html +=
      "<p>Frequencies in MHz (the charts' axes in GHz where they reach 1000 MHz), phases in "
      "degrees. Every chart is also a file of its own in the folder <code>" +
      std::string(kChartFolder) + "/</code> beside this page, with <code>" + kResultsFile +
      "</code>, every point's values, bounds and notes.</p>\n";
  html += notesHtml(run, runNotes);
  html += drawCheckHtml(run);
  // Adds its files to the report's chart list as it writes its part of the page; the region charts
  // follow further down, which fixes the order of that list.
  html += overviewHtml(run, outlines, report);
  html += "<h2>Summary values</h2>\n<div class=\"table-scroll\">\n" +
          summaryTableHtml(run, regionCharts, runNotes) + "</div>\n";
  html += pickerHtml(run);
  html += regionsHtml(run, regionCharts, report);
  html += "</body>\n</html>\n";
  return report;
}

namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& file, const std::string& bytes) {
  // Binary mode keeps line ends as they are, so a report has the same bytes on every platform.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closed before the test because buffered bytes may reach the disk only now, and a full disk
  // would show up only then. A failed open or write also leaves the stream in a failed state, so
  // one test covers all three.
  out.close();
  if (!out) throw OutputError(displayName(file) + ": cannot be written");
}

void removeQuietly(const fs::path& path) {
  std::error_code ignored;
  // Serves for single files and whole folders alike, and a path that does not exist is no error.
  fs::remove_all(path, ignored);
}

void renameOrThrow(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  // Names the destination, which the user knows, rather than the temporary name.
  if (error) throw OutputError(displayName(to) + ": cannot be put in place: " + error.message());
}

}  // namespace

void writeReport(const fs::path& dir, const Report& report) {
  const fs::path base = dir.empty() ? fs::path(".") : dir;
  const fs::path page = dir / "report.html";
  const fs::path folder = dir / kChartFolder;
  // The temporary names lie in the target directory itself, so that the renames normally stay
  // within one file system and need no copying.
  const fs::path newPage = base / ".report.html.new";
  const fs::path newFolder = base / ".report.new";
  const fs::path oldFolder = base / ".report.old";
  // Clears what an interrupted run may have left. Creating a folder that already exists is not an
  // error, so old chart files in it would otherwise slip into the new report, and a folder cannot
  // be renamed onto one that still has content.
  removeQuietly(newPage);
  removeQuietly(newFolder);
  removeQuietly(oldFolder);
  try {
    std::error_code error;
    fs::create_directory(newFolder, error);
    if (error) throw OutputError(displayName(folder) + ": cannot be created: " + error.message());
    for (const ChartFile& chart : report.charts) writeBytes(newFolder / chart.name, chart.svg);
    writeBytes(newFolder / kResultsFile, report.results);
    writeBytes(newPage, report.html);

    // Looks at the entry itself without following a link, so even a link whose target is gone
    // counts as present and is moved aside.
    const bool hadFolder = fs::exists(fs::symlink_status(folder, error));
    if (hadFolder) renameOrThrow(folder, oldFolder);
    // Must run only when nothing stands at the final folder name any more. Does nothing when there
    // was no earlier folder, and ignores its own failure so that the error that led here is the
    // one reported.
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
      // The page goes last: until this rename succeeds the earlier report.html is untouched, and
      // the new charts can still be taken back.
      renameOrThrow(newPage, page);
    } catch (const OutputError&) {
      // The new charts already hold the final name and have to go before the earlier folder can
      // return to it.
      removeQuietly(folder);
      restoreEarlierCharts();
      throw;
    }
  } catch (const OutputError&) {
    // Reached from each OutputError above. Whatever has already been renamed is no longer under
    // its temporary name, and removing it again has no effect.
    removeQuietly(newPage);
    removeQuietly(newFolder);
    throw;
  }
  // Only now are page and charts both in place, so the earlier charts are no longer needed;
  // failing to delete them does not fail the report.
  removeQuietly(oldFolder);
}

}  // namespace solbound::plot
