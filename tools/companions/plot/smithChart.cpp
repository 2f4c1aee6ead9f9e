#include "plot/smithChart.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "plot/svgDrawing.hpp"

namespace solbound::plot {
namespace {

constexpr int kWidth = 620;
constexpr int kHeight = 660;
/// The square in which the plane is drawn; the whole chart is a circle of radius 250 in it.
constexpr PlotArea kArea{80, 50, 500, 500};
constexpr const char* kGridLine = R"(class="smith-grid" fill="none" stroke="#b8b8b8")";
constexpr const char* kGridLabel = R"(class="grid-label" font-size="10" fill="#777777")";
constexpr double kGridValues[] = {0.2, 0.5, 1.0, 2.0, 5.0};
/// Data whose largest modulus comes this close to 1 keep the whole unit circle in view.
constexpr double kReachesUnitCircle = 0.9;
/// Width of a character of the 11-pixel labels, for keeping them apart.
constexpr double kCharacterWidth = 6.2;

std::string label(double v) {
  return formatFixed(v, v < 1 ? 1 : 0);
}

std::optional<PlaneXY> valueOf(const RunPoint& point) {
  const Field& re = point.rectangular.values[0];
  const Field& im = point.rectangular.values[3];
  if (!re.isNumber() || !im.isNumber()) return std::nullopt;
  return PlaneXY{re.value, im.value};
}

/// A label's box in pixels.
struct LabelBox {
  double left;
  double top;
  double right;
  double bottom;
  bool overlaps(const LabelBox& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool holds(Pixel p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

LabelBox boxOfText(Pixel at, std::size_t characters, double height, bool centred) {
  const double width = kCharacterWidth * static_cast<double>(characters);
  const double left = centred ? at.x - width / 2 : at.x;
  return {left, at.y - height, left + width, at.y + 2};
}

/// The unit circle, the real axis, circles of constant resistance and arcs of constant
/// reactance with their labels; gives the labels' boxes.
std::vector<LabelBox> drawGrid(SvgCanvas& canvas, const PlaneMapping& m) {
  std::vector<LabelBox> labels;
  const double unit = m.scale;
  canvas.add(circleElement(m({0, 0}), unit, R"(class="unit-circle" fill="none" stroke="#444444")"));
  canvas.add(lineElement(m({-1, 0}), m({1, 0}), kGridLine));
  for (const double r : kGridValues) {
    // Constant resistance r: the circle through 1 with centre r/(1+r) and radius 1/(1+r).
    canvas.add(circleElement(m({r / (1 + r), 0}), unit / (1 + r), kGridLine));
    const Pixel at = m({(r - 1) / (r + 1), 0});
    const Pixel text{at.x + 2, at.y - 3};
    canvas.add(textElement(text, label(r), kGridLabel));
    labels.push_back(boxOfText(text, label(r).size(), 10, false));
  }
  for (const double x : kGridValues) {
    for (const double sign : {1.0, -1.0}) {
      // Constant reactance x: the arc of the circle with centre 1 + j/x and radius 1/x from 1
      // to the point where it meets the unit circle.
      const double reactance = sign * x;
      const double d = reactance * reactance + 1;
      const PlaneXY meet{(reactance * reactance - 1) / d, 2 * reactance / d};
      PathData arc;
      arc.moveTo(m({1, 0}));
      arc.arcTo(unit / x, false, sign < 0, m(meet));
      canvas.add(pathElement(arc, kGridLine));
      const Pixel at = m({meet.re * 1.07, meet.im * 1.07});
      std::string name(sign < 0 ? "-" : "+");
      name += label(x);
      name += 'j';
      const Pixel text{at.x, at.y + 4};
      canvas.add(textElement(text, name, std::string(kGridLabel) + R"( text-anchor="middle")"));
      labels.push_back(boxOfText(text, name.size(), 10, true));
    }
  }
  return labels;
}

/// The view: the data and a margin, a square; the whole unit circle (and a little more for the
/// reactance labels) where the data reach it.
PlaneMapping viewOf(const FinishedRun& run, const std::vector<RegionOutline>& outlines,
                    bool& wholeChart) {
  PlaneBox box;
  double extent = 0.0;
  const auto include = [&](PlaneXY p) {
    box.include(p);
    extent = std::max(extent, std::hypot(p.re, p.im));
  };
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    if (const auto v = valueOf(run.points[i])) include(*v);
    const PlaneBox region = outlineBox(outlines[i]);
    if (region.empty) continue;
    include({region.reLo, region.imLo});
    include({region.reHi, region.imHi});
    include({region.reLo, region.imHi});
    include({region.reHi, region.imLo});
  }
  wholeChart = box.empty || extent >= kReachesUnitCircle;
  if (wholeChart) {
    box.include(PlaneXY{-1.12, -1.12});
    box.include(PlaneXY{1.12, 1.12});
  }
  // Values far outside would shrink the chart to nothing.
  box.reLo = std::max(box.reLo, -10.0);
  box.imLo = std::max(box.imLo, -10.0);
  box.reHi = std::min(box.reHi, 10.0);
  box.imHi = std::min(box.imHi, 10.0);
  const double span =
      std::max({box.reHi - box.reLo, box.imHi - box.imLo, 1e-6}) * (wholeChart ? 1.0 : 1.2);
  const PlaneXY centre{(box.reLo + box.reHi) / 2, (box.imLo + box.imHi) / 2};
  return PlaneMapping::squareWindow(centre, span, kArea);
}

/// Places a label of `text` beside `at` where it covers the fewest points of the trace and no
/// other label, inside the plot area; gives its box.
LabelBox placeLabel(SvgCanvas& canvas, Pixel at, const std::string& text,
                    const std::vector<Pixel>& trace, std::vector<LabelBox>& taken) {
  const double width = kCharacterWidth * static_cast<double>(text.size());
  constexpr double kGap = 8;
  constexpr double kHeightOfText = 11;
  const std::array<Pixel, 8> corners{{{kGap, -kGap},
                                      {kGap, kGap + kHeightOfText},
                                      {-kGap - width, -kGap},
                                      {-kGap - width, kGap + kHeightOfText},
                                      {-width / 2, -kGap - 4},
                                      {-width / 2, kGap + kHeightOfText + 4},
                                      {kGap + 4, kHeightOfText / 2},
                                      {-kGap - 4 - width, kHeightOfText / 2}}};
  double bestScore = INFINITY;
  LabelBox best{};
  Pixel bestAt{};
  for (const Pixel& offset : corners) {
    const Pixel textAt{at.x + offset.x, at.y + offset.y};
    const LabelBox box = boxOfText(textAt, text.size(), kHeightOfText, false);
    double score = 0;
    for (const Pixel& p : trace) score += box.holds(p) ? 1 : 0;
    for (std::size_t k = 1; k < trace.size(); ++k) {
      score +=
          box.holds({(trace[k - 1].x + trace[k].x) / 2, (trace[k - 1].y + trace[k].y) / 2}) ? 1 : 0;
    }
    for (const LabelBox& other : taken) score += box.overlaps(other) ? 50 : 0;
    if (box.left < kArea.left || box.right > kArea.right() || box.top < kArea.top ||
        box.bottom > kArea.bottom()) {
      score += 1000;
    }
    if (score < bestScore) {
      bestScore = score;
      best = box;
      bestAt = textAt;
    }
  }
  // A light halo keeps the label readable over grid lines and regions.
  canvas.add(textElement(bestAt, text,
                         R"(class="point-label" font-size="11" stroke="#ffffff" stroke-width="3" )"
                         R"(paint-order="stroke")"));
  taken.push_back(best);
  return best;
}

/// Every region large enough to be seen; with many points as thin outlines, since stacked
/// fills would merge into one opaque band.
void drawRegions(SvgCanvas& canvas, const std::vector<RegionOutline>& outlines,
                 const PlaneMapping& m, bool manyRegions) {
  for (const RegionOutline& outline : outlines) {
    const PlaneBox box = outlineBox(outline);
    if (box.empty) continue;
    const double wide = (box.reHi - box.reLo) * m.scale;
    const double high = (box.imHi - box.imLo) * m.scale;
    if (std::max(wide, high) < kSmallestVisibleRegion) continue;
    canvas.add(pathElement(
        outlinePath(outline, m),
        manyRegions ? R"(class="region" fill="none" stroke="#1f4e9a" stroke-opacity="0.45" )"
                      R"(stroke-width="0.5")"
                    : R"(class="region" fill="#4a7fc1" fill-opacity="0.25" stroke="#1f4e9a" )"
                      R"(stroke-width="0.6")"));
  }
}

/// The trace of the values, marked where they are few, and the first and last frequency
/// named so that its direction can be read (one label for both when they lie close).
void drawTrace(SvgCanvas& canvas, const FinishedRun& run, const PlaneMapping& m,
               std::vector<LabelBox>& taken) {
  std::vector<Pixel> trace;
  std::vector<std::size_t> traced;
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    if (const auto v = valueOf(run.points[i])) {
      trace.push_back(m(*v));
      traced.push_back(i);
    }
  }
  if (trace.size() > 1) {
    canvas.add(polylineElement(
        trace, R"(class="value-line" fill="none" stroke="#c0392b" stroke-width="1")"));
  }
  const bool marked = trace.size() <= kMostMarkedPoints;
  for (std::size_t k = 0; k < trace.size(); ++k) {
    // The first and last value are always marked, so that their labels point at something.
    if (marked || k == 0 || k + 1 == trace.size()) {
      canvas.add(circleElement(trace[k], 2.5, R"(class="value" fill="#c0392b")"));
    }
  }
  if (traced.empty()) return;
  const std::string first = "f " + frequencyLabel(run.points[traced.front()]);
  const std::string last = "f " + frequencyLabel(run.points[traced.back()]);
  if (traced.size() == 1) {
    placeLabel(canvas, trace.front(), first, trace, taken);
  } else if (std::hypot(trace.front().x - trace.back().x, trace.front().y - trace.back().y) < 40) {
    placeLabel(canvas, trace.front(), first + " to " + last, trace, taken);
  } else {
    placeLabel(canvas, trace.front(), first, trace, taken);
    placeLabel(canvas, trace.back(), last, trace, taken);
  }
}

void drawLegend(SvgCanvas& canvas, bool manyRegions) {
  const double legendY = kHeight - 16;
  canvas.add(lineElement({40, legendY - 4}, {60, legendY - 4}, R"(stroke="#c0392b")"));
  canvas.add(circleElement({50, legendY - 4}, 2.5, R"(fill="#c0392b")"));
  canvas.add(textElement({66, legendY}, "result value", ""));
  canvas.add(rectElement({160, legendY - 9}, 14, 10,
                         manyRegions ? R"(fill="none" stroke="#1f4e9a")"
                                     : R"(fill="#4a7fc1" fill-opacity="0.25" stroke="#1f4e9a")"));
  canvas.add(textElement({180, legendY},
                         "uncertainty region (where at least " +
                             formatFixed(kSmallestVisibleRegion, 0) + " pixels wide)",
                         ""));
}

}  // namespace

SvgCanvas drawSmithChart(const FinishedRun& run, const std::vector<RegionOutline>& outlines) {
  const std::string title = "Smith chart: every point's reflection coefficient";
  SvgCanvas canvas(kWidth, kHeight, title);
  drawTitle(canvas, title);

  bool wholeChart = true;
  const PlaneMapping m = viewOf(run, outlines, wholeChart);
  if (!wholeChart) {
    // Zoomed in: coordinates along the frame, since few grid circles remain in view.
    const Interval re{m.dataOrigin.re, m.dataOrigin.re + kArea.width / m.scale};
    const Interval im{m.dataOrigin.im, m.dataOrigin.im + kArea.height / m.scale};
    drawAxes(canvas, kArea,
             {{re.lo, re.hi, kArea.left, kArea.right()}, niceTicks(re, 6), "Re \u0393"},
             {{im.lo, im.hi, kArea.bottom(), kArea.top}, niceTicks(im, 6), "Im \u0393"});
  }
  canvas.add(openClippedGroup("clip-smith", {kArea.left, kArea.top}, kArea.width, kArea.height));
  std::vector<LabelBox> taken = drawGrid(canvas, m);
  const bool manyRegions = run.points.size() > kMostMarkedPoints;
  drawRegions(canvas, outlines, m, manyRegions);
  drawTrace(canvas, run, m, taken);
  canvas.add(closeGroup());
  if (!wholeChart) {
    canvas.add(textElement({kArea.left, kArea.top - 8},
                           "Zoomed to the data: the unit circle lies outside the view.",
                           R"(class="note" font-size="11" fill="#555555")"));
  }
  drawLegend(canvas, manyRegions);
  return canvas;
}

}  // namespace solbound::plot
