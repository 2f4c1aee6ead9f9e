/*
 * Turns chart content into an SVG drawing and makes stored phases continuous. drawFrequencyChart
 * wraps the notes first, because their number sets the canvas height, then takes one ChartScales
 * from scalesOf and uses it for axes, band and lines alike, so that they agree. Without named
 * lines the points are drawn as a band with its bounds and value; with them the points give the
 * frequencies of the lines. Missing data travels as empty optionals, and runsWhere cuts the curves
 * there. unwrapPhases shares no state with the drawing: it takes radians and returns degrees that
 * can serve as point values.
 */
#include "plot/frequencyChart.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "files/resultFiles.hpp"
#include "plot/svgDrawing.hpp"

namespace solbound::plot {

namespace {

constexpr int kWidth = 760;
constexpr PlotArea kArea{95, 40, 630, 280};
// Baseline of the legend, in pixels; the first note line follows 20 pixels lower, at 405.
constexpr double kNoteTop = 385;
constexpr double kNoteLine = 16;
constexpr std::size_t kNoteWidth = 100;  // characters of a note line
/// Half the width of the band drawn for a single point, in pixels.
constexpr double kLoneBandHalfWidth = 3;

// Running minimum and maximum. The flag keeps "nothing seen yet" apart from a range that really is
// 0 to 0.
struct Extent {
  bool empty = true;
  double lo = 0;
  double hi = 0;
  // The first value sets both ends, so the initial zeros never widen the range: 5 and then 7 give
  // 5 to 7, not 0 to 7.
  void include(const std::optional<double>& v) {
    if (!v) return;
    lo = empty ? *v : std::min(lo, *v);
    hi = empty ? *v : std::max(hi, *v);
    empty = false;
  }
  // With no value at all the range 0 to 1 stands in, so that the axis still has a length to scale
  // over.
  Interval padded(double margin) const {
    return empty ? Interval{0, 1} : paddedInterval(lo, hi, margin);
  }
};

}  // namespace

namespace {

/// The frequency unit of a chart: GHz where the frequencies reach 1000 MHz, else MHz.
struct FrequencyUnit {
  double megahertz = 1.0;  // MHz per unit
  const char* label = "Frequency (MHz)";
};

// The larger absolute end decides, so one unit serves the whole axis: 900 to 1000 MHz is already
// drawn in GHz. An empty extent stays in MHz.
FrequencyUnit unitFor(const Extent& frequencies) {
  if (!frequencies.empty && std::max(std::abs(frequencies.lo), std::abs(frequencies.hi)) >= 1000) {
    return {1000.0, "Frequency (GHz)"};
  }
  return {};
}

/// The scales of a chart: frequency across in its unit, the values up.
struct ChartScales {
  Axis x;
  Axis y;
  // Must be the divisor that was applied to the range of x, since at() divides every frequency by
  // it.
  double megahertz = 1.0;
  // Takes the frequency in MHz whatever the unit of the axis: 1500 with a divisor of 1000 is
  // looked up at 1.5.
  Pixel at(double frequency, double value) const {
    return {x.scale(frequency / megahertz), y.scale(value)};
  }
};

ChartScales scalesOf(const FrequencyChartContent& content) {
  Extent xs;
  Extent ys;
  for (std::size_t i = 0; i < content.points.size(); ++i) {
    const SeriesPoint& p = content.points[i];
    // A point without a frequency has no place on the chart, so its values must not stretch the y
    // axis either.
    if (!p.frequency) continue;
    xs.include(p.frequency);
    for (const auto& v : {p.value, p.lower, p.upper}) ys.include(v);
    // Indexed by point, so every named series needs at least as many values as there are points; a
    // missing one is an empty entry, not a shorter vector.
    for (const NamedSeries& line : content.lines) ys.include(line.values[i]);
  }
  const FrequencyUnit unit = unitFor(xs);
  Interval xRange = xs.padded(0.03);
  // The unit is chosen from the unpadded extent and the padded range is divided afterwards, so the
  // margin cannot tip a chart from MHz into GHz.
  xRange = {xRange.lo / unit.megahertz, xRange.hi / unit.megahertz};
  const Interval yRange = ys.padded(0.08);
  // The low end of y maps to the bottom of the area and the high end to its top, because SVG
  // pixels count downwards.
  return {{{xRange.lo, xRange.hi, kArea.left, kArea.right()}, niceTicks(xRange, 8), unit.label},
          {{yRange.lo, yRange.hi, kArea.bottom(), kArea.top}, niceTicks(yRange, 6), content.yLabel},
          unit.megahertz};
}

/// The line through `values` over every run of consecutive points that have one, a lone point
/// as a short mark.
void drawLine(SvgCanvas& canvas, const ChartScales& scales, const std::vector<SeriesPoint>& points,
              const std::vector<std::optional<double>>& values, const std::string& style) {
  // A missing frequency or value ends the run, so no line bridges a gap: entries at 0, 1 and 3
  // give the runs [0, 1] and [3, 3].
  const auto runs = runsWhere(
      points.size(), [&](std::size_t i) { return points[i].frequency && values[i].has_value(); });
  for (const auto& [first, last] : runs) {
    std::vector<Pixel> line;
    for (std::size_t i = first; i <= last; ++i) {
      line.push_back(scales.at(*points[i].frequency, *values[i]));
    }
    // A polyline of one pixel position would have no length, so it becomes a level mark 6 pixels
    // wide. Both new ends are computed from line[0] before the assignment replaces it.
    if (first == last) {
      line = {{line[0].x - kLoneBandHalfWidth, line[0].y},
              {line[0].x + kLoneBandHalfWidth, line[0].y}};
    }
    canvas.add(polylineElement(line, style));
  }
}

// Keeps the empty entries, so that index i still means point i when drawLine reads both vectors
// side by side.
std::vector<std::optional<double>> column(const std::vector<SeriesPoint>& points,
                                          std::optional<double> SeriesPoint::*field) {
  std::vector<std::optional<double>> values;
  for (const SeriesPoint& p : points) values.push_back(p.*field);
  return values;
}

/// The band between the bounds, one piece over every run of points that have both.
void drawBand(SvgCanvas& canvas, const ChartScales& scales,
              const std::vector<SeriesPoint>& points) {
  // The value is not asked for: a point with both bounds but no value still belongs to the band.
  const auto bandRuns = runsWhere(points.size(), [&](std::size_t i) {
    return points[i].frequency && points[i].lower && points[i].upper;
  });
  for (const auto& [first, last] : bandRuns) {
    std::vector<Pixel> upper;
    std::vector<Pixel> lower;
    for (std::size_t i = first; i <= last; ++i) {
      upper.push_back(scales.at(*points[i].frequency, *points[i].upper));
      lower.push_back(scales.at(*points[i].frequency, *points[i].lower));
    }
    if (first == last) {  // a lone point: a narrow bar, so that the band has an area
      upper = {{upper[0].x - kLoneBandHalfWidth, upper[0].y},
               {upper[0].x + kLoneBandHalfWidth, upper[0].y}};
      lower = {{lower[0].x - kLoneBandHalfWidth, lower[0].y},
               {lower[0].x + kLoneBandHalfWidth, lower[0].y}};
    }
    PathData band;
    band.moveTo(upper.front());
    for (std::size_t k = 1; k < upper.size(); ++k) band.lineTo(upper[k]);
    // Returns along the lower bound from right to left, which makes the outline one closed loop
    // without crossing itself between the ends. The test decrements after comparing, so the
    // unsigned index stops at 0.
    for (std::size_t k = lower.size(); k-- > 0;) band.lineTo(lower[k]);
    band.close();
    canvas.add(
        pathElement(band, R"(class="band" fill="#4a7fc1" fill-opacity="0.18" stroke="none")"));
  }
}

/// The band, its two bounds and the result value, marked only where the points are few.
void drawBandAndValue(SvgCanvas& canvas, const ChartScales& scales,
                      const std::vector<SeriesPoint>& points) {
  // Added before the lines, since SVG paints later elements over earlier ones.
  drawBand(canvas, scales, points);
  drawLine(canvas, scales, points, column(points, &SeriesPoint::lower),
           R"(class="bound lower" fill="none" stroke="#1f4e9a" stroke-dasharray="4 3")");
  drawLine(canvas, scales, points, column(points, &SeriesPoint::upper),
           R"(class="bound upper" fill="none" stroke="#1f4e9a" stroke-dasharray="4 3")");
  drawLine(canvas, scales, points, column(points, &SeriesPoint::value),
           R"(class="value-line" fill="none" stroke="#c0392b" stroke-width="1")");
  // Marks only where they are few and far apart: with many points they would cover the band.
  if (points.size() > kMostMarkedPoints) return;
  for (const SeriesPoint& p : points) {
    if (p.frequency && p.value) {
      canvas.add(
          circleElement(scales.at(*p.frequency, *p.value), 2, R"(class="value" fill="#c0392b")"));
    }
  }
}

/// Colours and dashes of the named lines, in turn.
constexpr const char* kLineStyles[] = {
    R"(fill="none" stroke="#1f4e9a" stroke-width="1.3")",
    R"(fill="none" stroke="#b5651d" stroke-width="1.3" stroke-dasharray="6 3")",
    R"(fill="none" stroke="#2e8b57" stroke-width="1.3" stroke-dasharray="2 2")",
};

std::string lineStyle(std::size_t k) {
  return std::string(R"(class="series" )") + kLineStyles[k % std::size(kLineStyles)];
}

void drawLegend(SvgCanvas& canvas, const FrequencyChartContent& content, bool band) {
  const double y = kNoteTop;
  double x = kArea.left;
  if (band) {
    canvas.add(rectElement({x, y - 9}, 14, 10, R"(fill="#4a7fc1" fill-opacity="0.18")"));
    canvas.add(textElement({x + 20, y}, "between the bounds", ""));
    canvas.add(lineElement({x + 150, y - 4}, {x + 170, y - 4},
                           R"(stroke="#1f4e9a" stroke-dasharray="4 3")"));
    canvas.add(textElement({x + 176, y}, "lower and upper bound", ""));
    canvas.add(lineElement({x + 330, y - 4}, {x + 350, y - 4}, R"(stroke="#c0392b")"));
    canvas.add(textElement({x + 356, y}, "result value", ""));
    return;
  }
  for (std::size_t k = 0; k < content.lines.size(); ++k) {
    canvas.add(lineElement({x, y - 4}, {x + 20, y - 4}, kLineStyles[k % std::size(kLineStyles)]));
    canvas.add(textElement({x + 26, y}, content.lines[k].name, ""));
    // Estimates the text width at 7 pixels per byte of the name, plus 40 for the sample and the
    // gaps: a name of 6 characters moves the next entry 82 pixels on.
    x += 40 + 7.0 * static_cast<double>(content.lines[k].name.size());
  }
}

}  // namespace

SvgCanvas drawFrequencyChart(const FrequencyChartContent& content) {
  std::vector<std::string> noteLines;
  for (const std::string& note : content.notes) {
    for (std::string& line : wrapText(note, kNoteWidth)) noteLines.push_back(std::move(line));
  }
  // Leaves room for one line more than the notes have: two lines give 385 + 14 + 48 = 447, with
  // their baselines at 405 and 421.
  const int height =
      static_cast<int>(kNoteTop + 14 + kNoteLine * static_cast<double>(noteLines.size() + 1));
  SvgCanvas canvas(kWidth, height, content.title);
  const ChartScales scales = scalesOf(content);
  drawTitle(canvas, content.title);
  drawAxes(canvas, kArea, scales.x, scales.y);
  const bool band = content.lines.empty();
  if (band) drawBandAndValue(canvas, scales, content.points);
  for (std::size_t k = 0; k < content.lines.size(); ++k) {
    drawLine(canvas, scales, content.points, content.lines[k].values, lineStyle(k));
  }
  drawLegend(canvas, content, band);
  double noteY = kNoteTop + kNoteLine + 4;
  for (const std::string& line : noteLines) {
    canvas.add(textElement({kArea.left, noteY}, line, R"(class="note" fill="#555555")"));
    noteY += kNoteLine;
  }
  return canvas;
}

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

/// `angle` moved by whole turns to lie within half a turn of `reference`.
double nearTo(double angle, double reference) {
  // Rounds the distance to a number of whole turns: -3.0 near 3.1 is 6.1 away, about 0.97 turns,
  // so one turn is added and gives 3.283.
  return angle + kTurn * std::round((reference - angle) / kTurn);
}

}  // namespace

std::vector<PhaseBand> unwrapPhases(const std::vector<PhaseReading>& readings) {
  std::vector<PhaseBand> bands;
  bands.reserve(readings.size());
  // The last unwrapped value in radians. It outlives points without a value, so the curve resumes
  // on the same turn after a gap.
  std::optional<double> previous;
  for (const PhaseReading& reading : readings) {
    PhaseBand band;
    std::optional<double> centre;
    if (reading.value) {
      centre = previous ? nearTo(*reading.value, *previous) : *reading.value;
      previous = centre;
      band.valueDeg = *centre * kDegreesPerRadian;
    }
    // One bound alone gives no range to place, so both bounds then stay empty in the result.
    if (reading.lower && reading.upper) {
      const double lower = *reading.lower;
      const double upper = *reading.upper;
      const double middle = (lower + upper) / 2;
      // The point's own unwrapped value comes first, then the last one before it; with neither,
      // the middle refers to itself and the range stays as stored.
      const double reference = centre ? *centre : previous ? *previous : middle;
      if (upper - lower >= kFullTurnWidth) {
        band.aroundOrigin = true;
        band.lowerDeg = (reference - kTurn / 2) * kDegreesPerRadian;
        band.upperDeg = (reference + kTurn / 2) * kDegreesPerRadian;
      } else {
        // One shift for both bounds keeps the width. With a value of -3.1 and bounds 3.0 and 3.4,
        // the middle 3.2 moves down one turn, and the bounds become about -3.283 and -2.883,
        // around the value.
        const double shift = nearTo(middle, reference) - middle;
        band.lowerDeg = (lower + shift) * kDegreesPerRadian;
        band.upperDeg = (upper + shift) * kDegreesPerRadian;
      }
    }
    // Pushed even when nothing was present, so that the result has one entry per reading and
    // callers can match them by index.
    bands.push_back(band);
  }
  return bands;
}

}  // namespace solbound::plot
