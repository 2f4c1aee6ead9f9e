#pragma once
// The chart primitives: an SVG document built element by element, and the elements themselves.
// Attributes are passed as ready text (e.g. `class="band" fill="#cde"`); texts are escaped here.

#include <string>
#include <string_view>
#include <vector>

namespace solbound::plot {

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

}  // namespace solbound::plot
