/*
 * Draws one point's uncertainty region as an SVG chart, together with its bounds rectangle and
 * result value. Whatever could be read of the three is gathered into one box, the box is fitted to
 * a square window, and the resulting mapping places both the shapes and the axis ticks. The
 * mapping therefore has to be settled before anything is drawn. Parts that are missing are
 * replaced by messages in the plot area, and the mapping and outline are returned with the canvas.
 */
#include "plot/regionChart.hpp"

#include <algorithm>
#include <optional>

#include "plot/runData.hpp"
#include "plot/svgDrawing.hpp"

namespace solbound::plot {
namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 540;
// Width and height must stay equal: fitSquare takes its scale from the width alone and centres the
// data on that assumption.
constexpr PlotArea kArea{95, 40, 400, 400};

// Both parts must be numbers, because a field's value means nothing in any other state.
std::optional<PlaneXY> asPoint(const Field& re, const Field& im) {
  if (!re.isNumber() || !im.isNumber()) return std::nullopt;
  return PlaneXY{re.value, im.value};
}

struct Rectangle {
  PlaneXY lo;
  PlaneXY hi;
};

// Gives the lower left and upper right corners; a single missing bound out of the four drops the
// whole rectangle.
std::optional<Rectangle> boundsRectangle(const RegionFile& region) {
  const auto lo = asPoint(region.real.lower, region.imaginary.lower);
  const auto hi = asPoint(region.real.upper, region.imaginary.upper);
  if (!lo || !hi) return std::nullopt;
  return Rectangle{*lo, *hi};
}

/// A square window around the box, a little larger, the same for both axes.
PlaneMapping fitSquare(PlaneBox box) {
  if (box.empty) box.include(PlaneXY{0, 0});
  // The zero margin leaves ordinary intervals alone, but a zero-width one still gets a small
  // width, so the division by span below cannot be by zero.
  const Interval re = paddedInterval(box.reLo, box.reHi, 0.0);
  const Interval im = paddedInterval(box.imLo, box.imHi, 0.0);
  // The wider side sets the span, with 6 % of it left free at each end. A box of 0..2 by 0..1
  // gives span 2.24, centre (1, 0.5) and data origin (-0.12, -0.62).
  const double span = std::max(re.hi - re.lo, im.hi - im.lo) * 1.12;
  const PlaneXY centre{(re.lo + re.hi) / 2, (im.lo + im.hi) / 2};
  PlaneMapping mapping;
  mapping.scale = kArea.width / span;
  mapping.dataOrigin = {centre.re - span / 2, centre.im - span / 2};
  mapping.pixelOrigin = {kArea.left, kArea.bottom()};
  return mapping;
}

// The colours and dashes repeat those used in drawRegionChart, so a change there must be made here
// too.
void drawLegend(SvgCanvas& canvas) {
  const double y = kHeight - 22;
  canvas.add(rectElement({kArea.left, y - 9}, 14, 10,
                         R"(fill="#4a7fc1" fill-opacity="0.18" stroke="#1f4e9a")"));
  canvas.add(textElement({kArea.left + 20, y}, "region", ""));
  canvas.add(lineElement({kArea.left + 90, y - 4}, {kArea.left + 110, y - 4},
                         R"(stroke="#b5651d" stroke-dasharray="5 3")"));
  canvas.add(textElement({kArea.left + 116, y}, "rectangular bounds", ""));
  canvas.add(circleElement({kArea.left + 250, y - 4}, 3.5, R"(fill="#c0392b")"));
  canvas.add(textElement({kArea.left + 260, y}, "result value", ""));
}

/// A message in the plot area, centred, in lines of 16 pixels from `y` on.
void drawMessage(SvgCanvas& canvas, double y, const std::string& text) {
  for (const std::string& line : wrapText(text, 60)) {
    canvas.add(textElement({kArea.left + kArea.width / 2, y}, line,
                           R"(class="undefined" text-anchor="middle" fill="#a00000")"));
    y += 16;
  }
}

}  // namespace

RegionChart drawRegionChart(const RunPoint& point, std::size_t pointNumber, ResultMode mode) {
  const std::string title = "Point " + std::to_string(pointNumber) + ": uncertainty region at " +
                            "frequency " + point.frequencyText;
  RegionChart chart{SvgCanvas(kWidth, kHeight, title), {}, {}};

  std::optional<PlaneXY> value;
  std::optional<Rectangle> rectangle;
  if (point.files) {
    const RegionFile& region = point.files->region;
    chart.outline = buildRegionOutline(region, point.files->arcs);
    value = asPoint(region.value.re, region.value.im);
    rectangle = boundsRectangle(region);
  } else {
    // The reason travels in the outline, so the message below and the caller both find it there.
    chart.outline.undefinedReason = point.filesAbsentReason;
  }

  PlaneBox box = outlineBox(chart.outline);
  if (rectangle) {
    box.include(rectangle->lo);
    box.include(rectangle->hi);
  }
  if (value) box.include(*value);
  chart.mapping = fitSquare(box);

  const PlaneMapping& m = chart.mapping;
  const Interval reWindow{m.dataOrigin.re, m.dataOrigin.re + kArea.width / m.scale};
  const Interval imWindow{m.dataOrigin.im, m.dataOrigin.im + kArea.height / m.scale};
  const std::string symbol = symbolOf(mode);
  const Axis x{{reWindow.lo, reWindow.hi, kArea.left, kArea.right()},
               niceTicks(reWindow, 5),
               "Re " + symbol + unitSuffix(mode)};
  // The pixel ends are swapped so that the imaginary part grows upward, as in the mapping.
  const Axis y{{imWindow.lo, imWindow.hi, kArea.bottom(), kArea.top},
               niceTicks(imWindow, 5),
               "Im " + symbol + unitSuffix(mode)};
  SvgCanvas& canvas = chart.canvas;
  drawTitle(canvas, title);
  drawAxes(canvas, kArea, x, y);

  // SVG paints later elements over earlier ones, so the region comes first and the value marker
  // stays visible on top.
  if (chart.outline.defined()) {
    canvas.add(pathElement(
        outlinePath(chart.outline, m),
        R"(class="region" fill="#4a7fc1" fill-opacity="0.18" stroke="#1f4e9a" stroke-width="1.2")"));
  } else {
    drawMessage(canvas, kArea.top + kArea.height / 4,
                "Region undefined: " + chart.outline.undefinedReason);
  }
  if (rectangle) {
    // Pixel y grows downward, so the top left corner pairs the lower real with the upper imaginary
    // bound, which keeps width and height from being negative.
    const Pixel topLeft = m({rectangle->lo.re, rectangle->hi.im});
    const Pixel bottomRight = m({rectangle->hi.re, rectangle->lo.im});
    canvas.add(rectElement(
        topLeft, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y,
        R"(class="bounds-rectangle" fill="none" stroke="#b5651d" stroke-dasharray="5 3")"));
  } else if (point.files) {
    // Reported only when the point has files; otherwise the region message already gives the
    // reason.
    drawMessage(canvas, kArea.top + 18, "rectangular bounds missing");
  }
  if (value) {
    canvas.add(circleElement(m(*value), 3.5, R"(class="value" fill="#c0392b")"));
  } else if (point.files) {
    drawMessage(canvas, kArea.top + 34, "result value missing");
  }
  drawLegend(canvas);
  return chart;
}

}  // namespace solbound::plot
