/*
 * Turns numbers, plane points and texts into SVG markup. The element functions each return one
 * finished string, with coordinates written through `px`, and a canvas collects these strings and
 * joins them only when the chart is asked for. Elements are painted in the order they were added,
 * so later ones cover earlier ones. The interval and tick functions work out positions, which the
 * axis drawing turns into elements through the axis scales.
 */
#include "plot/svgDrawing.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace solbound::plot {

std::string formatFixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
  // The largest double has 309 digits before the point, so with sign and point there is still room
  // for 89 decimals.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return "NaN";  // wider than any chart coordinate or tick
  std::string text(buffer, result.ptr);
  // Drops the sign only when nothing but zeros follows: with two decimals -0.004 reads "0.00",
  // while -0.006 stays "-0.01".
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string phaseDegreesText(double radians, Rounding rounding) {
  constexpr double kSteps = 1e4;           // of a degree: four decimals
  constexpr double kFilesRounding = 0.12;  // of a step: 1.2e-5 degrees
  const double steps = radians * (180.0 / std::numbers::pi) * kSteps;
  if (!std::isfinite(steps)) return formatFixed(steps, 4);
  const double nearest = std::round(steps);
  double shown = nearest;
  // A full turn stored as 6.2831855 is about 3600000.11 steps; 0.11 is within the tolerance, so an
  // upper bound shows 360.0000 and not 360.0001. One radian is 572957.795 steps, 0.205 from the
  // nearest, so it shows 57.2957 as a lower and 57.2958 as an upper bound.
  if (std::abs(steps - nearest) > kFilesRounding && rounding != Rounding::kNearest) {
    shown = rounding == Rounding::kDown ? std::floor(steps) : std::ceil(steps);
  }
  return formatFixed(shown / kSteps, 4);
}

std::string percentText(double share) {
  return formatFixed(100.0 * share, 0) + " %";
}

std::string formatSignificant(double value, int digits) {
  // Keeps the spellings "NaN", "Inf" and "-Inf" the same in both number formats.
  if (!std::isfinite(value)) return formatFixed(value, 0);
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  return std::string(buffer, result.ptr);
}

std::string px(double value) {
  return formatFixed(value, 2);
}

namespace {

/// Builds an element text by appending; `attribute("x", 1.5)` gives ` x="1.50"`.
class ElementText {
 public:
  // The name is kept as a view for the closing tag, so its characters must outlive the builder;
  // string literals do.
  explicit ElementText(std::string_view name) : name_(name) {
    text_ += '<';
    text_ += name;
  }
  ElementText& attribute(std::string_view name, double value) {
    // The temporary string lives until the call returns, and the other overload copies it, so the
    // view does not dangle.
    return attribute(name, std::string_view(px(value)));
  }
  // The value goes in unescaped; a quote or an ampersand in it would break the markup, so callers
  // pass numbers or ready text.
  ElementText& attribute(std::string_view name, std::string_view value) {
    text_ += ' ';
    text_ += name;
    text_ += "=\"";
    text_ += value;
    text_ += '"';
    return *this;
  }
  ElementText& raw(std::string_view attributes) {
    if (!attributes.empty()) {
      text_ += ' ';
      text_ += attributes;
    }
    return *this;
  }
  std::string empty() { return text_ + "/>"; }
  // Appends to the stored text, so it must be the last call on a builder and made only once.
  std::string withText(std::string_view text) {
    text_ += '>';
    text_ += escapeXml(text);
    text_ += "</";
    text_ += name_;
    text_ += '>';
    return text_;
  }

 private:
  std::string_view name_;
  std::string text_;
};

void appendPoint(std::string& text, Pixel p) {
  text += ' ';
  text += px(p.x);
  text += ' ';
  text += px(p.y);
}

}  // namespace

// Works on single characters of the input, so the ampersands it inserts are not escaped again.
// Bytes of multi-byte UTF-8 characters match no case and pass unchanged.
std::string escapeXml(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        result += "&amp;";
        break;
      case '<':
        result += "&lt;";
        break;
      case '>':
        result += "&gt;";
        break;
      case '"':
        result += "&quot;";
        break;
      case '\'':
        result += "&apos;";
        break;
      default:
        result += c;
    }
  }
  return result;
}

void PathData::command(char letter) {
  if (!text_.empty()) text_ += ' ';
  text_ += letter;
}

void PathData::moveTo(Pixel p) {
  command('M');
  appendPoint(text_, p);
}

void PathData::lineTo(Pixel p) {
  command('L');
  appendPoint(text_, p);
}

// Radius 50, small arc, counter-clockwise, to (10, 20) gives "A 50.00 50.00 0 0 0 10.00 20.00".
void PathData::arcTo(double radius, bool largeArc, bool counterClockwise, Pixel end) {
  command('A');
  appendPoint(text_, {radius, radius});
  // SVG arcs are elliptical: two radii, then the rotation of the ellipse, which makes no
  // difference for a circle.
  text_ += " 0 ";
  text_ += largeArc ? '1' : '0';
  // On the screen the y axis points down, so the positive-angle sweep (flag 1) is clockwise.
  text_ += ' ';
  text_ += counterClockwise ? '0' : '1';
  appendPoint(text_, end);
}

void PathData::close() {
  command('Z');
}

std::string lineElement(Pixel from, Pixel to, std::string_view attributes) {
  return ElementText("line")
      .attribute("x1", from.x)
      .attribute("y1", from.y)
      .attribute("x2", to.x)
      .attribute("y2", to.y)
      .raw(attributes)
      .empty();
}

std::string polylineElement(const std::vector<Pixel>& points, std::string_view attributes) {
  std::string list;
  for (const Pixel& p : points) {
    if (!list.empty()) list += ' ';
    list += px(p.x);
    list += ',';
    list += px(p.y);
  }
  return ElementText("polyline")
      .attribute("points", std::string_view(list))
      .raw(attributes)
      .empty();
}

std::string pathElement(const PathData& path, std::string_view attributes) {
  return ElementText("path").attribute("d", std::string_view(path.text())).raw(attributes).empty();
}

std::string circleElement(Pixel centre, double radius, std::string_view attributes) {
  return ElementText("circle")
      .attribute("cx", centre.x)
      .attribute("cy", centre.y)
      .attribute("r", radius)
      .raw(attributes)
      .empty();
}

std::string rectElement(Pixel topLeft, double width, double height, std::string_view attributes) {
  return ElementText("rect")
      .attribute("x", topLeft.x)
      .attribute("y", topLeft.y)
      .attribute("width", width)
      .attribute("height", height)
      .raw(attributes)
      .empty();
}

std::string textElement(Pixel at, std::string_view text, std::string_view attributes) {
  return ElementText("text")
      .attribute("x", at.x)
      .attribute("y", at.y)
      .raw(attributes)
      .withText(text);
}

// Leaves the group element open. The caller must add `closeGroup` to the same canvas after the
// clipped elements, or the document is not well-formed XML.
std::string openClippedGroup(std::string_view id, Pixel topLeft, double width, double height) {
  std::string group = "<clipPath id=\"";
  group += escapeXml(id);
  group += "\">" + rectElement(topLeft, width, height, "") + "</clipPath>\n<g clip-path=\"url(#";
  group += escapeXml(id);
  group += ")\">";
  return group;
}

std::string closeGroup() {
  return "</g>";
}

SvgCanvas::SvgCanvas(int width, int height, std::string_view title)
    : width_(width), height_(height), title_(title) {}

std::string SvgCanvas::element() const {
  const std::string w = std::to_string(width_);
  const std::string h = std::to_string(height_);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"";
  // The view box equals the size in pixels, so element coordinates are pixels when the chart is
  // shown unscaled.
  svg += " width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\"";
  svg += " font-family=\"sans-serif\" font-size=\"12\">\n<title>";
  svg += escapeXml(title_);
  svg += "</title>\n";
  // The white background has to come first, since it would cover whatever was written before it.
  svg += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
  for (const std::string& element : elements_) {
    svg += element;
    svg += '\n';
  }
  svg += "</svg>\n";
  return svg;
}

std::string SvgCanvas::document() const {
  std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  document += element();
  return document;
}

std::vector<std::string> wrapText(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t space = text.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? text.size() : space;
    const std::string_view word = text.substr(start, end - start);
    // Steps over the space; after the last word this lies beyond the end, which stops the loop.
    // Repeated spaces give empty words, skipped below.
    start = end + 1;
    if (word.empty()) continue;
    // The extra 1 is the joining space. With width 10, "one two three" breaks before "three",
    // because 7 + 1 + 5 is 13.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

Interval paddedInterval(double lo, double hi, double marginFraction) {
  if (hi < lo) std::swap(lo, hi);
  double width = hi - lo;
  // A zero width would make `LinearScale` divide by zero. A lone value of 50 becomes 49.95 to
  // 50.05, and 0 becomes -1e-6 to 1e-6.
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
  // Written as a negation so that a NaN span is rejected along with empty and reversed ranges; the
  // logarithm below needs a positive, finite number.
  if (!(span > 0.0) || !std::isfinite(span) || approxCount < 1) return ticks;
  const double raw = span / approxCount;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double mantissa = raw / magnitude;
  // For 0.13 to 0.87 and a count of 5, raw is 0.148, magnitude 0.1 and mantissa 1.48, so the step
  // is 0.1 and the ticks run from 0.2 to 0.8: seven, as the count is only approximate.
  const double factor = mantissa < 1.5 ? 1.0 : mantissa < 3.0 ? 2.0 : mantissa < 7.0 ? 5.0 : 10.0;
  const double step = factor * magnitude;
  // The slack keeps a tick that falls on an end of the range: 0.3 / 0.1 comes out just below 3 in
  // doubles, and a bare floor would lose the tick at 0.3.
  const double first = std::ceil(range.lo / step - 1e-9);
  const double last = std::floor(range.hi / step + 1e-9);
  // Multiplying whole numbers by the step avoids summing up rounding errors. The cap also ends the
  // loop where the values are so large that adding 1 no longer changes `i`.
  for (double i = first; i <= last && ticks.values.size() < 50; i += 1.0) {
    ticks.values.push_back(i * step);
  }
  // A step of 0.05 needs 2 decimals and a step of 20 needs none. The slack guards against a
  // logarithm that lands just below a whole number, which would add a decimal.
  ticks.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  return ticks;
}

// The caller must leave room around the area: labels reach 38 pixels below it, and tick labels end
// 8 pixels to its left. For each axis the grid lines come before the tick marks, and the frame is
// drawn over both.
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
    // Text is placed by its baseline, so 4 pixels down centres the digits roughly on the grid
    // line.
    canvas.add(textElement({area.left - 8, at + 4}, formatFixed(value, y.ticks.decimals),
                           R"(class="tick" text-anchor="end")"));
  }
  canvas.add(rectElement({area.left, area.top}, area.width, area.height,
                         R"(class="frame" fill="none" stroke="#444444" stroke-width="1")"));
  canvas.add(textElement({area.left + area.width / 2, area.bottom() + 38}, x.label,
                         R"(class="axis-label" text-anchor="middle" font-size="13")"));
  // The 18 pixels count from the canvas edge and not from the plot area, so a wider left margin
  // moves the label away from the tick labels.
  const Pixel yLabelAt{18, area.top + area.height / 2};
  // Turning about the label's own anchor keeps it in place; a plain rotation would turn it about
  // the canvas origin.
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
