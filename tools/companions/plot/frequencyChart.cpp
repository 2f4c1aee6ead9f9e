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
constexpr double kNoteTop = 385;
constexpr double kNoteLine = 16;
constexpr std::size_t kNoteWidth = 100;  // characters of a note line
/// Half the width of the band drawn for a single point, in pixels.
constexpr double kLoneBandHalfWidth = 3;

struct Extent {
  bool empty = true;
  double lo = 0;
  double hi = 0;
  void include(const std::optional<double>& v) {
    if (!v) return;
    lo = empty ? *v : std::min(lo, *v);
    hi = empty ? *v : std::max(hi, *v);
    empty = false;
  }
  Interval padded(double margin) const {
    return empty ? Interval{0, 1} : paddedInterval(lo, hi, margin);
  }
};

}  // namespace

SvgCanvas drawFrequencyChart(const FrequencyChartContent& content) {
  std::vector<std::string> noteLines;
  for (const std::string& note : content.notes) {
    for (std::string& line : wrapText(note, kNoteWidth)) noteLines.push_back(std::move(line));
  }
  const int height =
      static_cast<int>(kNoteTop + 14 + kNoteLine * static_cast<double>(noteLines.size() + 1));
  SvgCanvas canvas(kWidth, height, content.title);
  const std::vector<SeriesPoint>& points = content.points;

  Extent xs;
  Extent ys;
  for (const SeriesPoint& p : points) {
    if (!p.frequency) continue;
    xs.include(p.frequency);
    ys.include(p.value);
    ys.include(p.lower);
    ys.include(p.upper);
  }
  const Interval xRange = xs.padded(0.03);
  const Interval yRange = ys.padded(0.08);
  const Axis x{
      {xRange.lo, xRange.hi, kArea.left, kArea.right()}, niceTicks(xRange, 8), "Frequency (MHz)"};
  const Axis y{
      {yRange.lo, yRange.hi, kArea.bottom(), kArea.top}, niceTicks(yRange, 6), content.yLabel};
  drawTitle(canvas, content.title);
  drawAxes(canvas, kArea, x, y);

  const auto at = [&](std::size_t i, const std::optional<double> SeriesPoint::*field) {
    return Pixel{x.scale(*points[i].frequency), y.scale(*(points[i].*field))};
  };

  const auto bandRuns = runsWhere(points.size(), [&](std::size_t i) {
    return points[i].frequency && points[i].lower && points[i].upper;
  });
  for (const auto& [first, last] : bandRuns) {
    std::vector<Pixel> upper;
    std::vector<Pixel> lower;
    for (std::size_t i = first; i <= last; ++i) {
      upper.push_back(at(i, &SeriesPoint::upper));
      lower.push_back(at(i, &SeriesPoint::lower));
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
    for (std::size_t k = lower.size(); k-- > 0;) band.lineTo(lower[k]);
    band.close();
    canvas.add(
        pathElement(band, R"(class="band" fill="#4a7fc1" fill-opacity="0.18" stroke="none")"));
  }
  using Member = std::optional<double> SeriesPoint::*;
  for (const Member field : {&SeriesPoint::lower, &SeriesPoint::upper}) {
    const auto runs = runsWhere(
        points.size(), [&](std::size_t i) { return points[i].frequency && points[i].*field; });
    for (const auto& [first, last] : runs) {
      std::vector<Pixel> line;
      for (std::size_t i = first; i <= last; ++i) line.push_back(at(i, field));
      if (first == last) {  // a lone point: a short mark across the band
        line = {{line[0].x - kLoneBandHalfWidth, line[0].y},
                {line[0].x + kLoneBandHalfWidth, line[0].y}};
      }
      canvas.add(polylineElement(
          line,
          field == &SeriesPoint::lower
              ? R"(class="bound lower" fill="none" stroke="#1f4e9a" stroke-dasharray="4 3")"
              : R"(class="bound upper" fill="none" stroke="#1f4e9a" stroke-dasharray="4 3")"));
    }
  }
  const bool marked = points.size() <= kMostMarkedPoints;
  const auto valueRuns = runsWhere(
      points.size(), [&](std::size_t i) { return points[i].frequency && points[i].value; });
  for (const auto& [first, last] : valueRuns) {
    std::vector<Pixel> line;
    for (std::size_t i = first; i <= last; ++i) line.push_back(at(i, &SeriesPoint::value));
    canvas.add(polylineElement(
        line, R"(class="value-line" fill="none" stroke="#c0392b" stroke-width="1")"));
    // Marks only where they are few and far apart: with many points they would cover the band.
    if (!marked) continue;
    for (const Pixel& p : line) {
      canvas.add(circleElement(p, 2, R"(class="value" fill="#c0392b")"));
    }
  }

  const double legendY = kNoteTop;
  canvas.add(
      rectElement({kArea.left, legendY - 9}, 14, 10, R"(fill="#4a7fc1" fill-opacity="0.18")"));
  canvas.add(textElement({kArea.left + 20, legendY}, "between the bounds", ""));
  canvas.add(lineElement({kArea.left + 150, legendY - 4}, {kArea.left + 170, legendY - 4},
                         R"(stroke="#1f4e9a" stroke-dasharray="4 3")"));
  canvas.add(textElement({kArea.left + 176, legendY}, "lower and upper bound", ""));
  canvas.add(lineElement({kArea.left + 330, legendY - 4}, {kArea.left + 350, legendY - 4},
                         R"(stroke="#c0392b")"));
  canvas.add(textElement({kArea.left + 356, legendY}, "result value", ""));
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
  return angle + kTurn * std::round((reference - angle) / kTurn);
}

}  // namespace

std::vector<PhaseBand> unwrapPhases(const std::vector<PhaseReading>& readings) {
  std::vector<PhaseBand> bands;
  bands.reserve(readings.size());
  std::optional<double> previous;
  for (const PhaseReading& reading : readings) {
    PhaseBand band;
    std::optional<double> centre;
    if (reading.value) {
      centre = previous ? nearTo(*reading.value, *previous) : *reading.value;
      previous = centre;
      band.valueDeg = *centre * kDegreesPerRadian;
    }
    if (reading.lower && reading.upper) {
      const double lower = *reading.lower;
      const double upper = *reading.upper;
      const double middle = (lower + upper) / 2;
      const double reference = centre ? *centre : previous ? *previous : middle;
      if (upper - lower >= kFullTurnWidth) {
        band.aroundOrigin = true;
        band.lowerDeg = (reference - kTurn / 2) * kDegreesPerRadian;
        band.upperDeg = (reference + kTurn / 2) * kDegreesPerRadian;
      } else {
        const double shift = nearTo(middle, reference) - middle;
        band.lowerDeg = (lower + shift) * kDegreesPerRadian;
        band.upperDeg = (upper + shift) * kDegreesPerRadian;
      }
    }
    bands.push_back(band);
  }
  return bands;
}

}  // namespace solbound::plot
