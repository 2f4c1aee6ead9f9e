/*
 * Builds the summary table as one string: a heading row, then one row per point of the run. Each
 * row takes its fields from the point and its region state and notes from the chart and the labels
 * with the same index. Cells carry no names, so they must be appended in the order of the
 * headings. The two columns for the draws are present in all rows or in none.
 */
#include "plot/summaryTable.hpp"

#include "plot/svgDrawing.hpp"

namespace solbound::plot {
namespace {

std::string cell(const Field& field) {
  if (field.isNumber()) return "<td>" + escapeXml(field.text) + "</td>";
  return "<td class=\"missing\">missing: " + escapeXml(describeMissing(field)) + "</td>";
}

/// A phase field (radians in the file) in degrees, a bound rounded outward.
std::string degreeCell(const Field& field, Rounding rounding) {
  if (!field.isNumber()) return cell(field);
  return "<td>" + phaseDegreesText(field.value, rounding) + "</td>";
}

/// The shares of the draws inside the region and the ellipse, in per cent.
std::string drawShareCells(const std::optional<api::DrawCheck>& check) {
  // Two empty cells keep the later columns under their headings, and a count of zero never reaches
  // the division.
  if (!check || check->draws == 0) return "<td></td><td></td>";
  const double n = static_cast<double>(check->draws);
  const auto share = [&](std::uint64_t inside) {
    // 9512 of 10000 draws inside gives "95.12".
    return formatFixed(100.0 * static_cast<double>(inside) / n, 2);
  };
  return "<td>" + share(check->insideRegion) + "</td><td>" + share(check->insideEllipse) + "</td>";
}

std::string joined(const std::vector<std::string>& items, const std::string& separator) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : separator) + item;
  return text;
}

std::string heading(const std::string& text) {
  return "<th>" + escapeXml(text) + "</th>";
}

}  // namespace

std::string summaryTableHtml(const FinishedRun& run, const std::vector<RegionChart>& charts,
                             const RunNotes& notes) {
  const std::string s = symbolOf(run.mode);
  const std::string unit = unitSuffix(run.mode);
  std::string html = "<table class=\"summary\">\n<thead>\n<tr>";
  html += heading("Point") + heading("Frequency (MHz)");
  // Four groups of value, lower and upper: the first six names head the rectangular fields, the
  // last six the polar ones. The row loop below must yield cells in this order.
  const std::vector<std::string> names{
      "Re " + s + unit,     "lower", "upper", "Im " + s + unit,         "lower", "upper",
      "|" + s + "|" + unit, "lower", "upper", "arg " + s + " (\u00b0)", "lower", "upper"};
  for (const std::string& name : names) {
    html += heading(name);
  }
  html += heading("Region");
  const bool drawn = run.draws.draws > 0;
  if (drawn) html += heading("Draws in region (%)") + heading("Draws in ellipse (%)");
  html += heading("Notes") + "</tr>\n</thead>\n<tbody>\n";
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    const RunPoint& point = run.points[i];
    const std::string number = std::to_string(i + 1);
    html += "<tr><td>" + number + "</td>";
    // Falls back to the point's own frequency text, naming its source, but keeps the "missing"
    // style because the summary file itself has no number.
    if (!point.rectangular.frequency.isNumber() && point.frequency) {
      html += "<td class=\"missing\">" + escapeXml(point.frequencyText) + " (ME.ME)</td>";
    } else {
      html += cell(point.rectangular.frequency);
    }
    for (const Field& field : point.rectangular.values) html += cell(field);
    for (std::size_t k = 0; k < 3; ++k) html += cell(point.polar.values[k]);
    html += degreeCell(point.polar.values[3], Rounding::kNearest);
    // The bounds round away from each other, so the range shown in degrees does not become
    // narrower than the one in the file.
    html += degreeCell(point.polar.values[4], Rounding::kDown);
    html += degreeCell(point.polar.values[5], Rounding::kUp);
    // Without an outline, `point.files` tells a region that came out undefined from one that has
    // no files at all.
    std::string state = !charts[i].outline.defined() ? (point.files ? "undefined" : "none")
                        : charts[i].departs          ? "drawn; files depart"
                                                     : "drawn";
    // The excess is dereferenced directly, so the flag may be true only for a point that holds
    // one. A share of 0.37 adds "; first order 37 %".
    if (flaggedByFirstOrderCheck(point))
      state += "; first order " + percentText(*point.firstOrderExcess);
    // `state` needs no escaping: it consists of fixed words and a percentage.
    html += "<td><a href=\"#point-" + number + "\">" + state + "</a></td>";
    if (drawn) html += drawShareCells(point.drawCheck);
    html += "<td class=\"notes\">" + escapeXml(joined(notes.labelsOf(i), "; ")) + "</td></tr>\n";
  }
  html += "</tbody>\n</table>\n";
  return html;
}

}  // namespace solbound::plot
