/*
 * Builds the summary table as one string, a header row and then one row per run point. Field texts
 * are escaped on the way in, and each row ends with a link to the point's chart, worded by the
 * state of its region.
 */
#include "plot/summaryTable.hpp"

#include "plot/fieldNames.hpp"
#include "plot/quantityNames.hpp"
#include "plot/svgCanvas.hpp"

namespace solbound::plot {
namespace {

std::string cell(const Field& field) {
  if (field.isNumber()) return "<td>" + escapeXml(field.text) + "</td>";
  return "<td class=\"missing\">missing: " + escapeXml(describeMissing(field)) + "</td>";
}

std::string heading(const std::string& text) {
  return "<th>" + escapeXml(text) + "</th>";
}

}  // namespace

std::string summaryTableHtml(const FinishedRun& run, const std::vector<RegionOutline>& outlines) {
  const std::string s = symbolOf(run.mode);
  const std::string unit = unitSuffix(run.mode);
  std::string html = "<table class=\"summary\">\n<thead>\n<tr>";
  html += heading("Point") + heading("Frequency");
  // The order must follow the cells below: six rectangular values, then six polar ones.
  const std::vector<std::string> names{
      "Re " + s + unit,     "lower", "upper", "Im " + s + unit,      "lower", "upper",
      "|" + s + "|" + unit, "lower", "upper", "arg " + s + " (rad)", "lower", "upper"};
  for (const std::string& name : names) {
    html += heading(name);
  }
  html += heading("Region") + "</tr>\n</thead>\n<tbody>\n";
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    const RunPoint& point = run.points[i];
    const std::string number = std::to_string(i + 1);
    html += "<tr><td>" + number + "</td>";
    // Without a number in the file, a frequency known from elsewhere in the point is shown, still
    // styled as missing.
    if (!point.rectangular.frequency.isNumber() && point.frequency) {
      html += "<td class=\"missing\">" + escapeXml(point.frequencyText) + "</td>";
    } else {
      html += cell(point.rectangular.frequency);
    }
    for (const Field& field : point.rectangular.values) html += cell(field);
    for (const Field& field : point.polar.values) html += cell(field);
    // A defined outline wins; otherwise the point's files decide between "undefined" and "none".
    // `outlines` must be as long as `run.points`, since it is indexed unchecked.
    const std::string state = outlines[i].defined() ? "drawn" : point.files ? "undefined" : "none";
    html += "<td><a href=\"#point-" + number + "\">" + state + "</a></td></tr>\n";
  }
  html += "</tbody>\n</table>\n";
  return html;
}

}  // namespace solbound::plot
