/*
 * Draws one point's uncertainty region as SVG, once large with axes, legend and messages, and once
 * small for a grid. drawRegionChart first has chartOutlines build the outlines and compare them,
 * because the height of the canvas depends on the result; it then fits a square window around
 * everything in sceneBox and only after that draws, since the axes and the plane read the mapping.
 * drawRegionThumbnail takes the outline, the box and the departure from the finished large chart,
 * so that chart must exist first. Missing numbers travel as empty optionals or an undefined
 * outline, and end as messages in the chart.
 */
#include "plot/regionChart.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "plot/svgDrawing.hpp"

namespace solbound::plot {
namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 584;
/// Room for the lines that say where the files' boundary departs from the region.
constexpr int kDepartureHeight = 50;
// Baseline of the first legend row. Further rows follow 18 pixels apart, at 528 and 546, and the
// line of draw shares stands at 564, which just fits the height of 584.
constexpr double kLegendTop = 510;
// Left, top, width and height, so the area ends at 495 on the right and 440 at the bottom. It must
// stay square: fitSquare shows a square window in it at one scale for both axes.
constexpr PlotArea kArea{95, 40, 400, 400};
constexpr int kThumbnailWidth = 136;
constexpr int kThumbnailHeight = 160;
// The title stands above this square at 15, and a one-line note below it at 155, within the height
// of 160.
constexpr PlotArea kThumbnailArea{8, 22, 120, 120};

// drawLegend repeats the colours and dashes of these styles as literals, except for
// kFirstOrderStyle, so a change here needs the same change there or the legend no longer matches
// the plane.
constexpr const char* kRegionStyle =
    R"(class="region" fill="#4a7fc1" fill-opacity="0.18" stroke="#1f4e9a" stroke-width="1.2")";
constexpr const char* kFirstOrderStyle =
    R"(class="first-order-region" fill="none" stroke="#555555" stroke-width="1" stroke-dasharray="1 2")";
constexpr const char* kFilesBoundaryStyle =
    R"(class="files-boundary" fill="none" stroke="#7d3c98" stroke-width="1" stroke-dasharray="2 2")";
constexpr const char* kRectangleStyle =
    R"(class="bounds-rectangle" fill="none" stroke="#b5651d" stroke-dasharray="5 3")";
constexpr const char* kPolarStyle =
    R"(class="polar-bounds" fill="none" stroke="#2e8b57" stroke-width="1" stroke-dasharray="7 3 1 3")";
constexpr const char* kValueStyle = R"(class="value" fill="#c0392b")";

// A point needs both coordinates; one that is not a number drops the whole point, so no half-known
// position reaches the drawing.
std::optional<PlaneXY> asPoint(const Field& re, const Field& im) {
  if (!re.isNumber() || !im.isNumber()) return std::nullopt;
  return PlaneXY{re.value, im.value};
}

struct Rectangle {
  PlaneXY lo;
  PlaneXY hi;
};

/// The polar bounds: magnitudes and phases (radians) as the region file holds them.
struct PolarBounds {
  double lowerMagnitude = 0;
  double upperMagnitude = 0;
  double lowerPhase = 0;
  double upperPhase = 0;
  bool everyPhase() const { return upperPhase - lowerPhase >= kFullTurnWidth; }
};

/// What one point's charts show, worked out once for both sizes.
struct RegionScene {
  std::optional<PlaneXY> value;
  std::optional<Rectangle> rectangle;
  std::optional<PolarBounds> polar;
};

// Each of the three parts is taken on its own: a missing phase bound removes the polar bounds but
// leaves the rectangle and the value. The rectangle pairs the lower bounds of both axes into one
// corner and the upper bounds into the other, so it needs all four numbers.
RegionScene sceneOf(const RegionFile& region) {
  RegionScene scene;
  scene.value = asPoint(region.value.re, region.value.im);
  const auto lo = asPoint(region.real.lower, region.imaginary.lower);
  const auto hi = asPoint(region.real.upper, region.imaginary.upper);
  if (lo && hi) scene.rectangle = Rectangle{*lo, *hi};
  // The order here is the order of the fields of PolarBounds, which is filled by position below.
  const Field* polar[] = {&region.magnitude.lower, &region.magnitude.upper, &region.phase.lower,
                          &region.phase.upper};
  if (std::all_of(std::begin(polar), std::end(polar),
                  [](const Field* f) { return f->isNumber(); })) {
    scene.polar = PolarBounds{polar[0]->value, polar[1]->value, polar[2]->value, polar[3]->value};
  }
  return scene;
}

/// The side of the square window around the box: a little larger than its longer side.
double squareSpan(PlaneBox box) {
  // An empty box has no limits to measure, so the origin stands in for its content.
  if (box.empty) box.include(PlaneXY{0, 0});
  const Interval re = paddedInterval(box.reLo, box.reHi, 0.0);
  const Interval im = paddedInterval(box.imLo, box.imHi, 0.0);
  // The extra 12 percent is split by the centring in fitSquare: intervals 2 and 1 wide give a side
  // of 2.24, which leaves 0.12 free at each end of the longer one.
  return std::max(re.hi - re.lo, im.hi - im.lo) * 1.12;
}

/// A square window of side `span` (the box's own when 0) centred on the box, the same scale on
/// both axes.
PlaneMapping fitSquare(PlaneBox box, const PlotArea& area, double span = 0.0) {
  if (box.empty) box.include(PlaneXY{0, 0});
  // Written as a negation so that a NaN also falls back to the box's own side, as does the 0 that
  // commonThumbnailSpan returns when no chart has a region.
  if (!(span > 0.0)) span = squareSpan(box);
  const Interval re = paddedInterval(box.reLo, box.reHi, 0.0);
  const Interval im = paddedInterval(box.imLo, box.imHi, 0.0);
  const PlaneXY centre{(re.lo + re.hi) / 2, (im.lo + im.hi) / 2};
  return PlaneMapping::squareWindow(centre, span, area);
}

// Points exactly on the frame count as in view. The test is made in pixels, so it follows whatever
// window the mapping shows.
bool inView(PlaneXY p, const PlaneMapping& m, const PlotArea& area) {
  const Pixel at = m(p);
  return at.x >= area.left && at.x <= area.right() && at.y >= area.top && at.y <= area.bottom();
}

// Pixel rows grow downwards while the imaginary part grows upwards, so the top left corner takes
// the lower real but the upper imaginary bound. Pairing lo with lo would give a negative height.
void drawRectangle(SvgCanvas& canvas, const Rectangle& rectangle, const PlaneMapping& m) {
  const Pixel topLeft = m({rectangle.lo.re, rectangle.hi.im});
  const Pixel bottomRight = m({rectangle.hi.re, rectangle.lo.im});
  canvas.add(
      rectElement(topLeft, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y, kRectangleStyle));
}

/// The two circles of the magnitude bounds and the two rays of the phase bounds between them
/// (no rays where every phase is possible), drawn within the clipped plot area.
void drawPolarBounds(SvgCanvas& canvas, const PolarBounds& polar, const PlaneMapping& m) {
  // Magnitude is the distance from 0, so both circles are centred on the plane's origin even when
  // that lies outside the window. The scale turns plane units into pixels: magnitude 0.5 at 200
  // pixels per unit gives a radius of 100. A lower magnitude of 0 has no circle, and the rays then
  // start at the origin itself.
  const Pixel origin = m({0, 0});
  for (const double magnitude : {polar.lowerMagnitude, polar.upperMagnitude}) {
    if (magnitude > 0) canvas.add(circleElement(origin, magnitude * m.scale, kPolarStyle));
  }
  if (polar.everyPhase()) return;
  for (const double phase : {polar.lowerPhase, polar.upperPhase}) {
    const double c = std::cos(phase);
    const double s = std::sin(phase);
    // Each ray runs from the inner to the outer circle at one phase: with magnitudes 0.5 and 1,
    // phase 0 gives the line from (0.5, 0) to (1, 0).
    canvas.add(lineElement(m({polar.lowerMagnitude * c, polar.lowerMagnitude * s}),
                           m({polar.upperMagnitude * c, polar.upperMagnitude * s}), kPolarStyle));
  }
}

void drawOrigin(SvgCanvas& canvas, const PlaneMapping& m) {
  const Pixel o = m({0, 0});
  constexpr const char* kStyle = R"(class="origin" stroke="#000000" stroke-width="1.2")";
  canvas.add(lineElement({o.x - 6, o.y}, {o.x + 6, o.y}, kStyle));
  canvas.add(lineElement({o.x, o.y - 6}, {o.x, o.y + 6}, kStyle));
  canvas.add(textElement({o.x + 5, o.y + 14}, "0", R"(class="origin-label" font-size="11")"));
}

// Writes up to three rows of keys and a line of draw shares. Entries have fixed places in their
// row, so one that is left out leaves a gap and moves nothing else.
void drawLegend(SvgCanvas& canvas, bool filesBoundary, const RunPoint& point) {
  double y = kLegendTop;
  canvas.add(rectElement({kArea.left, y - 9}, 14, 10,
                         R"(fill="#4a7fc1" fill-opacity="0.18" stroke="#1f4e9a")"));
  canvas.add(textElement({kArea.left + 20, y}, point.firstOrderRegion ? "rigorous" : "region", ""));
  canvas.add(lineElement({kArea.left + 90, y - 4}, {kArea.left + 110, y - 4},
                         R"(stroke="#b5651d" stroke-dasharray="5 3")"));
  canvas.add(textElement({kArea.left + 116, y}, "rectangular bounds", ""));
  canvas.add(circleElement({kArea.left + 260, y - 4}, 3.5, R"(fill="#c0392b")"));
  canvas.add(textElement({kArea.left + 270, y}, "result value", ""));
  y += 18;
  canvas.add(lineElement({kArea.left, y - 4}, {kArea.left + 20, y - 4},
                         R"(stroke="#2e8b57" stroke-dasharray="7 3 1 3")"));
  canvas.add(textElement({kArea.left + 26, y}, "polar bounds", ""));
  if (filesBoundary) {
    canvas.add(lineElement({kArea.left + 130, y - 4}, {kArea.left + 150, y - 4},
                           R"(stroke="#7d3c98" stroke-dasharray="2 2")"));
    canvas.add(textElement({kArea.left + 156, y}, "boundary in the files", ""));
  }
  if (point.firstOrderRegion) {
    canvas.add(lineElement({kArea.left + 290, y - 4}, {kArea.left + 310, y - 4}, kFirstOrderStyle));
    canvas.add(textElement({kArea.left + 316, y}, "first-order region", ""));
  }
  // The draw shares belong to the ellipse's row: without an ellipse they are not shown, even if
  // the point has a draw check.
  if (!point.ellipse) return;
  y += 18;
  canvas.add(lineElement({kArea.left, y - 4}, {kArea.left + 20, y - 4},
                         R"(stroke="#008b8b" stroke-dasharray="4 2")"));
  canvas.add(textElement({kArea.left + 26, y}, ellipseLabel(), ""));
  // Zero draws would make the shares below divide by zero.
  if (!point.drawCheck || point.drawCheck->draws == 0) return;
  const api::DrawCheck& c = *point.drawCheck;
  const auto share = [&](std::uint64_t inside) {
    return formatFixed(100.0 * static_cast<double>(inside) / static_cast<double>(c.draws), 2);
  };
  // The colour compares the counts, not the rounded shares: 99999 of 100000 draws inside can read
  // as 100.00 % and still turns the line red for the one draw outside.
  canvas.add(textElement(
      {kArea.left, y + 18},
      std::to_string(c.draws) + " draws: " + share(c.insideRegion) + " % in region, " +
          share(c.insideEllipse) + " % in ellipse",
      c.insideRegion < c.draws ? R"(class="draws" fill="#a00000")" : R"(class="draws")"));
}

/// A message in the plot area, centred, in lines of 16 pixels from `y` on.
void drawMessage(SvgCanvas& canvas, double y, const std::string& text) {
  for (const std::string& line : wrapText(text, 60)) {
    canvas.add(textElement({kArea.left + kArea.width / 2, y}, line,
                           R"(class="undefined" text-anchor="middle" fill="#a00000")"));
    y += 16;
  }
}

/// The chart without its drawing: the outline, the files' boundary and how far it departs.
RegionChart chartOutlines(const RunPoint& point, const std::string& title) {
  RegionOutline filesOutline;
  WidenedHull hull;
  double departure = 0.0;
  bool departs = false;
  if (point.files) {
    filesOutline = buildRegionOutline(point.files->region, point.files->arcs);
    hull = widenedHullOf(point.files->arcs);
    departure = boundaryDeparture(filesOutline, hull);
    // boundaryDeparture gives 0 when there was nothing to compare, so departs stays false for a
    // files' outline that could not be built. That case is not reported as a departure.
    departs = hull.defined() && departure > departureTolerance(hull);
  }
  const int height = kHeight + (departs ? kDepartureHeight : 0);
  // Filled by position in the order of RegionChart's fields. The mapping and the box stay empty
  // here and are set by drawRegionChart; the outline is set just below.
  RegionChart chart{SvgCanvas(kWidth, height, title),   {},      {}, filesOutline, departure,
                    hull.defined() ? hull.size() : 0.0, departs, {}};
  if (!point.files) {
    chart.outline.undefinedReason = point.filesAbsentReason;
  } else {
    // The widened hull is preferred, and the boundary in the files is the fallback. With edges in
    // use but no arc row, for example, the hull is undefined while the edges still give an
    // outline. If both fail, the reason shown is the one from the files' outline.
    chart.outline = hull.defined() ? hullOutline(hull) : chart.filesOutline;
  }
  return chart;
}

/// The first-order region drawn beside a rigorous one (empty for any other point).
RegionOutline firstOrderOutline(const RunPoint& point) {
  return point.firstOrderRegion ? hullOutline(*point.firstOrderRegion) : RegionOutline{};
}

/// The box a chart of the point fits: its region, the rectangle, the value, the ellipse and the
/// first-order region beside a rigorous one.
PlaneBox sceneBox(const RegionChart& chart, const RegionScene& scene, const RunPoint& point) {
  // The polar bounds and the files' boundary are left out of the box and may be cut off by the
  // clip. Fitting the circles would pull the origin and the full circles into the window, and a
  // small region far from 0 would shrink to a dot.
  PlaneBox box = outlineBox(chart.outline);
  if (point.firstOrderRegion) box.include(outlineBox(firstOrderOutline(point)));
  if (scene.rectangle) {
    box.include(scene.rectangle->lo);
    box.include(scene.rectangle->hi);
  }
  if (scene.value) box.include(*scene.value);
  if (point.ellipse) box.include(ellipseBox(*point.ellipse, ellipseFactor()));
  return box;
}

/// The plane of the large chart: bounds, region, files' boundary, rectangle, ellipse, origin
/// and value, in this order, within the clipped plot area.
void drawPlane(RegionChart& chart, const RegionScene& scene, const RunPoint& point,
               std::size_t pointNumber) {
  SvgCanvas& canvas = chart.canvas;
  const PlaneMapping& m = chart.mapping;
  // The id carries the point number, and a prefix other than the thumbnail's, so that several
  // charts placed in one page do not pick up each other's clip. SVG paints later elements over
  // earlier ones, so the value's dot, drawn last, stays visible.
  canvas.add(openClippedGroup("clip-point-" + std::to_string(pointNumber), {kArea.left, kArea.top},
                              kArea.width, kArea.height));
  if (scene.polar) drawPolarBounds(canvas, *scene.polar, m);
  if (chart.outline.defined()) canvas.add(pathElement(outlinePath(chart.outline, m), kRegionStyle));
  if (point.firstOrderRegion) {
    canvas.add(pathElement(outlinePath(firstOrderOutline(point), m), kFirstOrderStyle));
  }
  // Within the tolerance this line would lie on the region's own outline, so it is drawn only
  // where it shows a difference.
  if (chart.departs)
    canvas.add(pathElement(outlinePath(chart.filesOutline, m), kFilesBoundaryStyle));
  if (scene.rectangle) drawRectangle(canvas, *scene.rectangle, m);
  if (point.ellipse) drawStatisticalEllipse(canvas, m, *point.ellipse, ellipseFactor());
  if (inView({0, 0}, m, kArea)) drawOrigin(canvas, m);
  if (scene.value) canvas.add(circleElement(m(*scene.value), 3.5, kValueStyle));
  // The group has to end here, or the messages and the legend drawn next would be clipped to the
  // plot area too.
  canvas.add(closeGroup());
}

/// What the chart says below the plane: missing parts, the legend, where the files depart.
void drawMessages(RegionChart& chart, const RegionScene& scene, const RunPoint& point) {
  SvgCanvas& canvas = chart.canvas;
  if (!chart.outline.defined()) {
    drawMessage(canvas, kArea.top + kArea.height / 4,
                "Region undefined: " + chart.outline.undefinedReason);
  }
  // These notes appear only for a point with files; without them the reason for the undefined
  // region already covers everything. They stand at 58, 74 and 90, above the region message that
  // starts at 140, so they can appear together.
  if (point.files && !scene.rectangle)
    drawMessage(canvas, kArea.top + 18, "rectangular bounds missing");
  if (point.files && !scene.value) drawMessage(canvas, kArea.top + 34, "result value missing");
  if (point.files && !scene.polar) drawMessage(canvas, kArea.top + 50, "polar bounds missing");
  drawLegend(canvas, chart.departs, point);
  // Everything below reads point.files, which is present here because chartOutlines sets departs
  // only for a point with files.
  if (!chart.departs) return;
  // This is 586, just below the ordinary height of 584, so the text uses the extra
  // kDepartureHeight. At 15 pixels a line, the 50 pixels hold baselines at 586, 601, 616 and 631.
  double lineY = kLegendTop + 76;
  for (const std::string& line :
       wrapText("The boundary in " + point.files->regionName + " and " + point.files->arcName +
                    " departs from the region of the corners and radius by " +
                    formatFixed(chart.departure, 7) + " (more than " +
                    formatFixed(kDepartureFraction * 1000, 0) + "/1000 of its size " +
                    formatFixed(chart.regionSize, 7) + ").",
                72)) {
    canvas.add(textElement({kArea.left, lineY}, line, R"(class="departs" fill="#7d3c98")"));
    lineY += 15;
  }
}

}  // namespace

RegionChart drawRegionChart(const RunPoint& point, std::size_t pointNumber, ResultMode mode) {
  const std::string title =
      "Point " + std::to_string(pointNumber) + ": uncertainty region at " + frequencyLabel(point);
  RegionChart chart = chartOutlines(point, title);
  const RegionScene scene = point.files ? sceneOf(point.files->region) : RegionScene{};
  chart.box = sceneBox(chart, scene, point);
  // The mapping has to be set before the axes and the plane are drawn, and the box before the
  // mapping.
  chart.mapping = fitSquare(chart.box, kArea);

  const PlaneMapping& m = chart.mapping;
  // The visible range is read back from the mapping, not from the box, so the ticks match the
  // window as drawn. At 200 pixels per unit, the 400 pixels of the area show 2 units from
  // dataOrigin on.
  const Interval reWindow{m.dataOrigin.re, m.dataOrigin.re + kArea.width / m.scale};
  const Interval imWindow{m.dataOrigin.im, m.dataOrigin.im + kArea.height / m.scale};
  const std::string symbol = symbolOf(mode);
  const Axis x{{reWindow.lo, reWindow.hi, kArea.left, kArea.right()},
               niceTicks(reWindow, 5),
               "Re " + symbol + unitSuffix(mode)};
  // The lower limit goes to the bottom edge and the upper to the top, so that the imaginary part
  // rises up the page.
  const Axis y{{imWindow.lo, imWindow.hi, kArea.bottom(), kArea.top},
               niceTicks(imWindow, 5),
               "Im " + symbol + unitSuffix(mode)};
  drawTitle(chart.canvas, title);
  drawAxes(chart.canvas, kArea, x, y);
  drawPlane(chart, scene, point, pointNumber);
  drawMessages(chart, scene, point);
  return chart;
}

double commonThumbnailSpan(const std::vector<RegionChart>& charts) {
  double span = 0.0;
  for (const RegionChart& chart : charts) {
    // Charts without a region do not take part, so a stray value or rectangle of such a point
    // cannot set the scale of the whole grid. The box also holds the rectangle, value and ellipse,
    // so any of these can decide the common side.
    if (chart.outline.defined()) span = std::max(span, squareSpan(chart.box));
  }
  return span;
}

SvgCanvas drawRegionThumbnail(const RegionChart& chart, const RunPoint& point,
                              std::size_t pointNumber, double span) {
  SvgCanvas canvas(
      kThumbnailWidth, kThumbnailHeight,
      "Point " + std::to_string(pointNumber) + ": uncertainty region at " + frequencyLabel(point));
  // Worked out again from the files, since RegionChart does not keep the scene.
  const RegionScene scene = point.files ? sceneOf(point.files->region) : RegionScene{};
  canvas.add(textElement({kThumbnailWidth / 2.0, 15},
                         std::to_string(pointNumber) + ": " + frequencyLabel(point),
                         R"(class="title" text-anchor="middle" font-size="10")"));
  // The side is shared by the grid but the centre is this chart's own, so sizes can be compared
  // between thumbnails while positions cannot.
  const PlaneMapping m = fitSquare(chart.box, kThumbnailArea, span);
  const PlotArea& a = kThumbnailArea;
  canvas.add(rectElement({a.left, a.top}, a.width, a.height,
                         R"(class="frame" fill="none" stroke="#bbbbbb")"));
  canvas.add(openClippedGroup("clip-small-" + std::to_string(pointNumber), {a.left, a.top}, a.width,
                              a.height));
  if (chart.outline.defined()) canvas.add(pathElement(outlinePath(chart.outline, m), kRegionStyle));
  if (scene.rectangle) drawRectangle(canvas, *scene.rectangle, m);
  if (scene.value) canvas.add(circleElement(m(*scene.value), 2.5, kValueStyle));
  canvas.add(closeGroup());
  // At most one note is shown, the most serious first: no region, then departing files, then draws
  // outside. With zero draws, 0 < 0 is false and no note appears.
  if (!chart.outline.defined()) {
    canvas.add(textElement({a.left + a.width / 2, a.top + a.height / 2}, "region undefined",
                           R"(class="undefined" text-anchor="middle" fill="#a00000")"));
  } else if (chart.departs) {
    canvas.add(
        textElement({a.left + a.width / 2, a.bottom() + 13}, "files depart",
                    R"(class="departs" text-anchor="middle" font-size="10" fill="#7d3c98")"));
  } else if (point.drawCheck && point.drawCheck->insideRegion < point.drawCheck->draws) {
    canvas.add(textElement({a.left + a.width / 2, a.bottom() + 13}, "draws outside",
                           R"(class="draws" text-anchor="middle" font-size="10" fill="#a00000")"));
  }
  return canvas;
}

}  // namespace solbound::plot
