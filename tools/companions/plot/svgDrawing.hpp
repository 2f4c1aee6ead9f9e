#pragma once
// Drawing the charts: number texts, SVG elements and documents, wrapped texts, scales, ticks
// and axes, and the geometry of the complex plane on a chart.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace solbound::plot {

// Number texts of the report: fixed decimals, a decimal point whatever the locale, no "-0".
/// `value` rounded to `decimals` decimals; a result that reads as zero carries no sign.
/// A value that is not finite gives "NaN", "Inf" or "-Inf".
std::string formatFixed(double value, int decimals);

/// Which way a displayed number may be rounded: a value to the nearest, a lower bound down and
/// an upper bound up, so that the shown range still holds the bound's.
enum class Rounding { kNearest, kDown, kUp };

/// A phase of the files (radians, seven decimals) in degrees with four decimals, rounded as
/// `rounding` says. A bound within the files' own rounding (1.2e-5 degrees, which covers 2 pi
/// held as a float) of a four-decimal value shows as that value: the full turn is "360.0000",
/// never "360.0001".
std::string phaseDegreesText(double radians, Rounding rounding);

/// A share as a whole percentage: 0.37 gives "37 %".
std::string percentText(double share);

/// `value` with `digits` significant digits, in plain or E notation, whichever is shorter
/// ("0.0123", "1.5e-05").
std::string formatSignificant(double value, int digits);

/// A pixel coordinate or length: two decimals.
std::string px(double value);

// The chart primitives: an SVG document built element by element, and the elements themselves.
// Attributes are passed as ready text (e.g. `class="band" fill="#cde"`); texts are escaped here.
struct Pixel {
  double x = 0.0;
  double y = 0.0;
};

/// Text with &, <, >, " and ' written as XML entities.
std::string escapeXml(std::string_view text);

/// Path data ("d" attribute) written command by command with pixel coordinates.
class PathData {
 public:
  void moveTo(Pixel p);
  void lineTo(Pixel p);
  /// A circular arc of radius `radius` to `end`; `counterClockwise` as seen on the screen.
  void arcTo(double radius, bool largeArc, bool counterClockwise, Pixel end);
  void close();
  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }

 private:
  void command(char letter);
  std::string text_;
};

std::string lineElement(Pixel from, Pixel to, std::string_view attributes);
std::string polylineElement(const std::vector<Pixel>& points, std::string_view attributes);
std::string pathElement(const PathData& path, std::string_view attributes);
std::string circleElement(Pixel centre, double radius, std::string_view attributes);
std::string rectElement(Pixel topLeft, double width, double height, std::string_view attributes);
/// A text element; `text` is escaped.
std::string textElement(Pixel at, std::string_view text, std::string_view attributes);

/// A group whose drawing is clipped to the rectangle (for lines that run beyond a plot area);
/// `id` must be unique within the page. Every element added until `closeGroup` belongs to it.
std::string openClippedGroup(std::string_view id, Pixel topLeft, double width, double height);
std::string closeGroup();

/// Charts of more points show the result values as a line without marks, so that the marks do
/// not hide narrow bands or regions.
inline constexpr std::size_t kMostMarkedPoints = 40;

/// An SVG chart of fixed size in pixels, with a title for viewers and screen readers.
class SvgCanvas {
 public:
  SvgCanvas(int width, int height, std::string_view title);
  void add(std::string element) { elements_.push_back(std::move(element)); }
  int width() const { return width_; }
  int height() const { return height_; }

  /// The chart as an `<svg>` element, for use inside a page.
  std::string element() const;
  /// The chart as a file of its own: XML declaration, then the element.
  std::string document() const;

 private:
  int width_;
  int height_;
  std::string title_;
  std::vector<std::string> elements_;
};

// Breaking a sentence into lines for a chart, whose texts do not wrap by themselves.
/// The words of `text` in lines of at most `width` characters (a longer word gets a line of its
/// own). Counts bytes, which is close enough for the mostly plain texts of the charts.
std::vector<std::string> wrapText(std::string_view text, std::size_t width);

// Linear scales, tick positions and the drawing of a framed plot area with ticks and labels.
struct Interval {
  double lo = 0.0;
  double hi = 1.0;
};

/// [lo, hi] widened by `marginFraction` of its width on each side. A zero-width interval gets a
/// small width of its own (a thousandth of its value, at least 1e-6) so that it can be scaled.
Interval paddedInterval(double lo, double hi, double marginFraction);

/// Maps data values to pixels linearly: dataLo to pixelLo and dataHi to pixelHi.
struct LinearScale {
  double dataLo = 0.0;
  double dataHi = 1.0;
  double pixelLo = 0.0;
  double pixelHi = 1.0;

  double operator()(double value) const {
    return pixelLo + (value - dataLo) * (pixelHi - pixelLo) / (dataHi - dataLo);
  }
};

/// Tick values at multiples of a step of 1, 2 or 5 times a power of ten, about `approxCount`
/// of them within the interval, and the decimals their labels need.
struct Ticks {
  std::vector<double> values;
  int decimals = 0;
};
Ticks niceTicks(Interval range, int approxCount);

struct PlotArea {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

struct Axis {
  LinearScale scale;
  Ticks ticks;
  std::string label;
};

/// Frame, light grid lines, tick marks and tick labels on the left and bottom side, and the two
/// axis labels (the y label turned upright along the left side).
void drawAxes(SvgCanvas& canvas, const PlotArea& area, const Axis& x, const Axis& y);

/// The chart title, centred above the plot area.
void drawTitle(SvgCanvas& canvas, std::string_view title);

// Points of the complex plane, boxes around them, and the mapping of the plane onto a chart
// with the same scale on both axes (so that circles stay circles).
struct PlaneXY {
  double re = 0.0;
  double im = 0.0;
};

/// The smallest box around the points included so far.
struct PlaneBox {
  bool empty = true;
  double reLo = 0.0;
  double reHi = 0.0;
  double imLo = 0.0;
  double imHi = 0.0;

  void include(PlaneXY p) {
    if (empty) {
      reLo = reHi = p.re;
      imLo = imHi = p.im;
      empty = false;
      return;
    }
    reLo = std::min(reLo, p.re);
    reHi = std::max(reHi, p.re);
    imLo = std::min(imLo, p.im);
    imHi = std::max(imHi, p.im);
  }
  void include(const PlaneBox& other) {
    if (other.empty) return;
    include(PlaneXY{other.reLo, other.imLo});
    include(PlaneXY{other.reHi, other.imHi});
  }
};

/// Plane to pixels: `dataOrigin` goes to `pixelOrigin`, `scale` pixels per unit, imaginary part
/// upward.
struct PlaneMapping {
  double scale = 1.0;
  PlaneXY dataOrigin;
  Pixel pixelOrigin;

  /// The square window of side `span` centred on `centre`, filling the width of `area` (whose
  /// height is its width), the same scale on both axes.
  static PlaneMapping squareWindow(PlaneXY centre, double span, const PlotArea& area) {
    PlaneMapping m;
    m.scale = area.width / span;
    m.dataOrigin = {centre.re - span / 2, centre.im - span / 2};
    m.pixelOrigin = {area.left, area.bottom()};
    return m;
  }

  Pixel operator()(PlaneXY p) const {
    return {pixelOrigin.x + (p.re - dataOrigin.re) * scale,
            pixelOrigin.y - (p.im - dataOrigin.im) * scale};
  }
};

}  // namespace solbound::plot
