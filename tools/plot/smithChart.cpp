/*
 * Draws the results of a run as points in the plane of the reflection coefficient, over a grid of
 * constant resistance and reactance. One pass over values and outlines finds how far the picture
 * must reach, which fixes the scale for everything after it. Later elements cover earlier ones in
 * SVG, so the order is grid, regions, trace with its dots, labels and legend.
 */
#include "plot/smithChart.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "plot/svgDrawing.hpp"

namespace solbound::plot {
namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 640;
// At full scale the unit circle spans x from 50 to 550 and y from 70 to 570, which leaves room for
// the title above and the legend below.
constexpr Pixel kCentre{300, 320};
constexpr double kUnitRadius = 250;
constexpr const char* kGridLine = R"(class="smith-grid" fill="none" stroke="#b8b8b8")";
constexpr double kGridValues[] = {0.2, 0.5, 1.0, 2.0, 5.0};

std::string label(double v) {
  // Values below 1 get one decimal and the others none, giving "0.2" and "5". A grid value added
  // later has to suit this.
  return formatFixed(v, v < 1 ? 1 : 0);
}

// Places 0 and 3 of the rectangular line hold the real and imaginary part. Without both there is
// no position to plot.
std::optional<PlaneXY> valueOf(const RunPoint& point) {
  const Field& re = point.rectangular.values[0];
  const Field& im = point.rectangular.values[3];
  if (!re.isNumber() || !im.isNumber()) return std::nullopt;
  return PlaneXY{re.value, im.value};
}

void drawGrid(SvgCanvas& canvas, const PlaneMapping& m) {
  const double unit = m.scale;
  canvas.add(circleElement(m({0, 0}), unit, R"(class="unit-circle" fill="none" stroke="#444444")"));
  canvas.add(lineElement(m({-1, 0}), m({1, 0}), kGridLine));
  for (const double r : kGridValues) {
    // Constant resistance r: the circle through 1 with centre r/(1+r) and radius 1/(1+r).
    canvas.add(circleElement(m({r / (1 + r), 0}), unit / (1 + r), kGridLine));
    // The label sits where the circle crosses the real axis on the left: for r = 0.2 the centre
    // 0.167 less the radius 0.833 gives -0.667.
    const Pixel at = m({(r - 1) / (r + 1), 0});
    canvas.add(textElement({at.x + 2, at.y - 3}, label(r), R"(font-size="10" fill="#777777")"));
  }
  for (const double x : kGridValues) {
    for (const double sign : {1.0, -1.0}) {
      // Constant reactance x: the arc of the circle with centre 1 + j/x and radius 1/x from 1
      // to the point where it meets the unit circle.
      const double reactance = sign * x;
      const double d = reactance * reactance + 1;
      // For x = 2, d is 5 and the arc ends at (0.6, 0.8), which lies on the unit circle. The
      // negative sign mirrors it to (0.6, -0.8).
      const PlaneXY meet{(reactance * reactance - 1) / d, 2 * reactance / d};
      PathData arc;
      arc.moveTo(m({1, 0}));
      // The arc spans 2 atan(x), which is below half a turn for any x, so the large-arc flag stays
      // false. Above the real axis it runs clockwise from 1, below it counter-clockwise.
      arc.arcTo(unit / x, false, sign < 0, m(meet));
      canvas.add(pathElement(arc, kGridLine));
      // Puts the label 7 percent outside the unit circle, in the direction of the arc's end.
      const Pixel at = m({meet.re * 1.07, meet.im * 1.07});
      std::string name(sign < 0 ? "-" : "+");
      name += label(x);
      name += 'j';
      canvas.add(textElement({at.x, at.y + 4}, name,
                             R"(font-size="10" fill="#777777" text-anchor="middle")"));
    }
  }
}

}  // namespace

// `outlines` must hold one entry per point in the same order, as both are read with the same
// index.
SvgCanvas drawSmithChart(const FinishedRun& run, const std::vector<RegionOutline>& outlines) {
  const std::string title = "Smith chart: every point's reflection coefficient";
  SvgCanvas canvas(kWidth, kHeight, title);
  drawTitle(canvas, title);

  // The chart shows the unit circle, and more where a value or region lies outside it.
  double extent = 1.0;
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    if (const auto v = valueOf(run.points[i])) extent = std::max(extent, std::hypot(v->re, v->im));
    const PlaneBox box = outlineBox(outlines[i]);
    if (box.empty) continue;
    // The point of a box farthest from the origin is one of its corners, so testing the four
    // covers the whole region.
    for (const double re : {box.reLo, box.reHi}) {
      for (const double im : {box.imLo, box.imHi}) extent = std::max(extent, std::hypot(re, im));
    }
  }
  // At an extent of 1.25 the scale is 200 pixels per unit. The cap keeps it at 25 or more, and
  // whatever lies beyond a distance of 10 falls outside the 250-pixel radius.
  extent = std::min(extent, 10.0);  // values far outside would shrink the chart to nothing
  PlaneMapping m;
  m.scale = kUnitRadius / extent;
  m.pixelOrigin = kCentre;
  drawGrid(canvas, m);

  for (std::size_t i = 0; i < run.points.size(); ++i) {
    const PlaneBox box = outlineBox(outlines[i]);
    // An undefined outline has no pieces and so an empty box; its point can still appear in the
    // trace.
    if (box.empty) continue;
    const double wide = (box.reHi - box.reLo) * m.scale;
    const double high = (box.imHi - box.imLo) * m.scale;
    // The larger side decides, so a long thin region is still drawn. The limit is in pixels and
    // thus depends on the scale found above.
    if (std::max(wide, high) < kSmallestVisibleRegion) continue;
    canvas.add(pathElement(
        outlinePath(outlines[i], m),
        R"(class="region" fill="#4a7fc1" fill-opacity="0.25" stroke="#1f4e9a" stroke-width="0.6")"));
  }
  std::vector<Pixel> trace;
  // Points without a value are missing from the trace, so this keeps the run index that belongs to
  // each trace position. The line runs straight across such gaps.
  std::vector<std::size_t> traced;
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    if (const auto v = valueOf(run.points[i])) {
      trace.push_back(m(*v));
      traced.push_back(i);
    }
  }
  if (trace.size() > 1) {
    canvas.add(polylineElement(
        trace, R"(class="value-line" fill="none" stroke="#c0392b" stroke-width="0.8")"));
  }
  for (const Pixel& p : trace) canvas.add(circleElement(p, 2.5, R"(class="value" fill="#c0392b")"));
  if (!traced.empty()) {
    // Name the first and the last point so that the direction of the trace can be read; one
    // label for both when they lie close together.
    constexpr const char* kLabel = R"(class="point-label" font-size="11")";
    const Pixel first = trace.front();
    const Pixel last = trace.back();
    const std::string& firstFrequency = run.points[traced.front()].frequencyText;
    const std::string& lastFrequency = run.points[traced.back()].frequencyText;
    if (traced.size() == 1) {
      canvas.add(textElement({first.x + 6, first.y - 6}, "f " + firstFrequency, kLabel));
    } else if (std::hypot(first.x - last.x, first.y - last.y) < 40) {
      canvas.add(textElement({first.x + 6, first.y - 6},
                             "f " + firstFrequency + " to " + lastFrequency, kLabel));
    } else {
      // Pixel y grows downwards: the first label goes below its point and the last one above,
      // which keeps them apart.
      canvas.add(textElement({first.x + 6, first.y + 14}, "f " + firstFrequency, kLabel));
      canvas.add(textElement({last.x + 6, last.y - 6}, "f " + lastFrequency, kLabel));
    }
  }
  const double legendY = kHeight - 16;
  canvas.add(circleElement({40, legendY - 4}, 3, R"(fill="#c0392b")"));
  canvas.add(textElement({50, legendY}, "result value", ""));
  canvas.add(rectElement({150, legendY - 9}, 14, 10,
                         R"(fill="#4a7fc1" fill-opacity="0.25" stroke="#1f4e9a")"));
  // The text takes the limit from the constant used for the skip above, so the legend follows when
  // it changes.
  canvas.add(textElement({170, legendY},
                         "uncertainty region (where at least " +
                             formatFixed(kSmallestVisibleRegion, 0) + " pixels wide)",
                         ""));
  return canvas;
}

}  // namespace solbound::plot
