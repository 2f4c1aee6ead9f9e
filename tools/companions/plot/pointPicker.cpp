/*
 * Builds the part of the report page that shows one point's region chart at a time. pickerHtml
 * writes the slider, the list, the caption and the image for point 1, followed by the script,
 * which finds them by their ids and swaps the image when a choice is made. Ids, attributes and the
 * chart file naming are thus shared between the markup and the script and must change together.
 */
#include "plot/pointPicker.hpp"

#include "plot/report.hpp"
#include "plot/svgDrawing.hpp"

namespace solbound::plot {
namespace {

/// The picker's script: the slider, the list and the URL fragment #point-N choose the point
/// whose chart shows; choosing one sets the fragment. No outside library; written without the
/// characters that XML would need escaped, so that the page stays well-formed.
constexpr const char* kPickerScript = R"(
(function () {
  var slider = document.getElementById('picker-slider');
  var list = document.getElementById('picker-list');
  var image = document.getElementById('picker-image');
  var caption = document.getElementById('picker-caption');
  var count = list.options.length;
  function show(n, fromFragment) {
    n = Math.max(1, Math.min(count, Math.round(Number(n)) || 1));
    slider.value = String(n);
    list.value = String(n);
    image.src = image.getAttribute('data-prefix') + ('00' + n).slice(-3) + '.svg';
    image.alt = list.options[n - 1].getAttribute('data-title');
    caption.textContent = image.alt;
    if (!fromFragment) {
      try { history.replaceState(null, '', '#point-' + n); } catch (e) { }
    }
  }
  function fromFragment() {
    var m = /^#point-([0-9]+)$/.exec(location.hash);
    if (m) show(m[1], true);
  }
  slider.addEventListener('input', function () { show(slider.value, false); });
  list.addEventListener('change', function () { show(list.value, false); });
  // The fragment also names the point's small chart; the picker, at full size, is shown
  // instead once the page has loaded (the browser has then scrolled to that anchor).
  function toPicker() {
    if (/^#point-[0-9]+$/.test(location.hash)) document.getElementById('picker').scrollIntoView();
  }
  window.addEventListener('hashchange', function () { fromFragment(); toPicker(); });
  window.addEventListener('load', toPicker);
  document.getElementById('picker-controls').hidden = false;
  fromFragment();
})();
)";

}  // namespace

std::string pickerHtml(const FinishedRun& run) {
  // The code below reads the first point, and the script expects at least one list entry.
  if (run.points.empty()) return "";
  const std::string count = std::to_string(run.points.size());
  // The controls start hidden and the script reveals them; where scripts do not run, the reader
  // still sees the first point's chart and caption.
  std::string html =
      "<h2 class=\"picker-heading\">One point at a time</h2>\n<div class=\"picker\" "
      "id=\"picker\">\n"
      "<p id=\"picker-controls\" hidden=\"hidden\"><label for=\"picker-slider\">Point</label> "
      "<input type=\"range\" id=\"picker-slider\" min=\"1\" max=\"" +
      count + "\" value=\"1\"/> <select id=\"picker-list\">\n";
  // Numbers count from 1, as in the slider and the #point-N fragment; the script subtracts 1 to
  // find the entry. Its data-title supplies both the caption and the image's alternative text.
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    html += "<option value=\"" + number + "\" data-title=\"" +
            escapeXml("Point " + number + ": " + frequencyLabel(run.points[i])) + "\">" +
            escapeXml(number + ": " + frequencyLabel(run.points[i])) + "</option>\n";
  }
  // Worded like the data-title of the first entry, so that returning to point 1 restores the same
  // caption.
  const std::string first = escapeXml("Point 1: " + frequencyLabel(run.points[0]));
  // The script appends a three-digit number and .svg to data-prefix, 007.svg for point 7, so
  // regionChartFile has to give names of that form. The script comes last because it runs at once
  // and needs the elements to exist.
  html += "</select></p>\n<p id=\"picker-caption\">" + first +
          "</p>\n<img id=\"picker-image\" src=\"" + std::string(kChartFolder) + "/" +
          regionChartFile(0) + "\" data-prefix=\"" + kChartFolder + "/point-\" alt=\"" + first +
          "\"/>\n</div>\n<script>" + kPickerScript + "</script>\n";
  return html;
}

}  // namespace solbound::plot
