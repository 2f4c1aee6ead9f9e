/*
 * Works out axis ranges and tick positions and draws them as SVG elements. The scale and the ticks
 * of an Axis must come from the same range, because drawAxes sends each tick value through the
 * scale without checking that it lands inside the plot area. Elements are added in painting order,
 * the grid before the frame, so the frame covers the ends of the grid lines.
 */
#include "plot/axes.hpp"

#include <algorithm>
#include <cmath>

#include "plot/numberText.hpp"

namespace solbound::plot {

Interval paddedInterval(double lo, double hi, double marginFraction) {
  if (hi < lo) std::swap(lo, hi);
  double width = hi - lo;
  // LinearScale divides by the width, so it must not be zero: 50 and 50 give 49.95 to 50.05, and
  // at 0 the floor of 1e-6 takes over.
  if (!(width > 0.0)) {
    const double half = std::max(std::fabs(lo) * 1e-3, 1e-6);
    return {lo - half, hi + half};
  }
  width *= marginFraction;
  return {lo - width, hi + width};
}

Ticks niceTicks(Interval range, int approxCount) {
  Ticks ticks;
  const double span = range.hi - range.lo;
  if (!(span > 0.0) || !std::isfinite(span) || approxCount < 1) return ticks;
  const double raw = span / approxCount;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double mantissa = raw / magnitude;
  // For 0 to 100 and 8 ticks, raw is 12.5, magnitude 10 and mantissa 1.25, so the step is 10 and
  // 11 ticks come out.
  const double factor = mantissa < 1.5 ? 1.0 : mantissa < 3.0 ? 2.0 : mantissa < 7.0 ? 5.0 : 10.0;
  const double step = factor * magnitude;
  // The tolerance keeps a tick on the edge of the range when the division lands just beside a
  // whole number. Counting whole multiples, instead of adding up the step, keeps rounding errors
  // from growing.
  const double first = std::ceil(range.lo / step - 1e-9);
  const double last = std::floor(range.hi / step + 1e-9);
  for (double i = first; i <= last && ticks.values.size() < 50; i += 1.0) {
    ticks.values.push_back(i * step);
  }
  // A step of 0.5 has a logarithm of about -0.3, whose floor of -1 gives one decimal; a step of 20
  // would give -1 and is raised to 0.
  ticks.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  return ticks;
}

void drawAxes(SvgCanvas& canvas, const PlotArea& area, const Axis& x, const Axis& y) {
  constexpr const char* kGrid = R"(class="grid" stroke="#e3e3e3" stroke-width="1")";
  constexpr const char* kTick = R"(stroke="#444444" stroke-width="1")";
  for (const double value : x.ticks.values) {
    const double at = x.scale(value);
    canvas.add(lineElement({at, area.top}, {at, area.bottom()}, kGrid));
    canvas.add(lineElement({at, area.bottom()}, {at, area.bottom() + 5}, kTick));
    canvas.add(textElement({at, area.bottom() + 18}, formatFixed(value, x.ticks.decimals),
                           R"(class="tick" text-anchor="middle")"));
  }
  for (const double value : y.ticks.values) {
    const double at = y.scale(value);
    canvas.add(lineElement({area.left, at}, {area.right(), at}, kGrid));
    canvas.add(lineElement({area.left - 5, at}, {area.left, at}, kTick));
    canvas.add(textElement({area.left - 8, at + 4}, formatFixed(value, y.ticks.decimals),
                           R"(class="tick" text-anchor="end")"));
  }
  canvas.add(rectElement({area.left, area.top}, area.width, area.height,
                         R"(class="frame" fill="none" stroke="#444444" stroke-width="1")"));
  canvas.add(textElement({area.left + area.width / 2, area.bottom() + 38}, x.label,
                         R"(class="axis-label" text-anchor="middle" font-size="13")"));
  // The anchor is also the centre of rotation, so the label turns in place.
  const Pixel yLabelAt{18, area.top + area.height / 2};
  const std::string turned =
      "transform=\"rotate(-90 " + px(yLabelAt.x) + " " + px(yLabelAt.y) + ")\"";
  canvas.add(textElement(yLabelAt, y.label,
                         R"(class="axis-label" text-anchor="middle" font-size="13" )" + turned));
}

void drawTitle(SvgCanvas& canvas, std::string_view title) {
  canvas.add(
      textElement({canvas.width() / 2.0, 22}, title,
                  R"(class="title" text-anchor="middle" font-size="15" font-weight="bold")"));
}

}  // namespace solbound::plot
