/*
 * Writes SVG elements as text and collects them into a chart. The element functions chain a small
 * builder that appends a tag name, its attributes and an ending, with numbers passing through px.
 * A caller adds the resulting strings to the canvas, which wraps them in an `<svg>` element only
 * when asked for the text, so it can be asked repeatedly and added to in between.
 */
#include "plot/svgCanvas.hpp"

#include "plot/numberText.hpp"

namespace solbound::plot {
namespace {

/// Builds an element text by appending; `attribute("x", 1.5)` gives ` x="1.50"`.
class ElementText {
 public:
  // Leaves the start tag open; empty() or withText() must come last to close it.
  explicit ElementText(std::string_view name) : name_(name) {
    text_ += '<';
    text_ += name;
  }
  ElementText& attribute(std::string_view name, double value) {
    // The temporary string from px lives until the end of this statement, long enough for its text
    // to be copied.
    return attribute(name, std::string_view(px(value)));
  }
  // The value goes in unescaped, so it must not hold a double quote, `<` or a bare `&`.
  ElementText& attribute(std::string_view name, std::string_view value) {
    text_ += ' ';
    text_ += name;
    text_ += "=\"";
    text_ += value;
    text_ += '"';
    return *this;
  }
  // Skipping empty text avoids a stray blank before the tag's end.
  ElementText& raw(std::string_view attributes) {
    if (!attributes.empty()) {
      text_ += ' ';
      text_ += attributes;
    }
    return *this;
  }
  std::string empty() { return text_ + "/>"; }
  std::string withText(std::string_view text) {
    text_ += '>';
    text_ += escapeXml(text);
    text_ += "</";
    text_ += name_;
    text_ += '>';
    return text_;
  }

 private:
  // Only a view: the name must outlive the builder, as the string literals passed here do.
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

// Works on the source characters one by one, so the `&` of an entity just written is not escaped
// again. Text that already holds entities is: `&lt;` becomes `&amp;lt;`.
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

// The separating blank is left out before the first command, so the data starts with its letter.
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

// The order is two radii, rotation, large-arc flag, sweep flag, end point. Radius 10, small arc,
// counter-clockwise to (30, 40) gives `A 10.00 10.00 0 0 0 30.00 40.00`. The arc starts at the
// current point, so a moveTo must come first.
void PathData::arcTo(double radius, bool largeArc, bool counterClockwise, Pixel end) {
  command('A');
  appendPoint(text_, {radius, radius});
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

// Points are written as `x,y` pairs with blanks between them; an empty list gives an empty
// `points` attribute.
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

SvgCanvas::SvgCanvas(int width, int height, std::string_view title)
    : width_(width), height_(height), title_(title) {}

// SVG paints in document order, so the white background comes first and later additions cover
// earlier ones.
std::string SvgCanvas::element() const {
  const std::string w = std::to_string(width_);
  const std::string h = std::to_string(height_);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"";
  svg += " width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\"";
  svg += " font-family=\"sans-serif\" font-size=\"12\">\n<title>";
  svg += escapeXml(title_);
  svg += "</title>\n";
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

}  // namespace solbound::plot
