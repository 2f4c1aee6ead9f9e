#include "files/resultFiles.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "common/arctangent.hpp"
#include "common/complex.hpp"
#include "files/numberFields.hpp"

namespace solbound {
namespace {

/// How the text of a lower and of an upper bound is rounded.
struct BoundTextRounding {
  DecimalRounding lower = DecimalRounding::kNearest;
  DecimalRounding upper = DecimalRounding::kNearest;
};

BoundTextRounding boundTextRounding(BoundRounding rounding) {
  if (rounding == BoundRounding::kNearest) return {};
  return {DecimalRounding::kDown, DecimalRounding::kUp};
}

/// A value and its lower and upper bound of a summary line.
struct BoundedValue {
  float value;
  float lower;
  float upper;
};

void appendSummaryLine(TextBuffer& file, float frequency, BoundedValue first, BoundedValue second,
                       BoundRounding rounding) {
  const BoundTextRounding text = boundTextRounding(rounding);
  LineBuffer line;
  line.appendFixed(frequency, kFrequencyField.width, kFrequencyField.decimals);
  for (const BoundedValue& v : {first, second}) {
    line.appendFixed(v.value, kValueField.width, kValueField.decimals);
    line.appendFixed(v.lower, kValueField.width, kValueField.decimals, text.lower);
    line.appendFixed(v.upper, kValueField.width, kValueField.decimals, text.upper);
  }
  line.endLine();
  file.writeLine<kSummaryLineBytes>(line.view());
}

/// " I(2) F(16.7) F(16.7)": the value and bound lines of the region file. Inlined where it is
/// called, so that the value lines' fields, rounded to nearest, take the quick path without a
/// test of how to round.
[[gnu::always_inline]] inline void appendPairLine(TextBuffer& file, int number, float first,
                                                  float second, BoundTextRounding text = {}) {
  LineBuffer line;
  line.appendInteger(number, kVertexNumberWidth);
  line.appendFixed(first, kValueField.width, kValueField.decimals, text.lower);
  line.appendFixed(second, kValueField.width, kValueField.decimals, text.upper);
  line.endLine();
  file.writeLine<kPairLineWidth + 2>(line.view());
}

/// A vertex number held as a real, truncated toward zero.
std::int64_t wholeNumber(float value) {
  if (!std::isfinite(value) || std::fabs(value) > 1.0e9F) return 1000000000;  // prints asterisks
  return static_cast<std::int64_t>(value);
}

/// The values of a corner-arc row in the order of its fields.
std::array<float, kArcRowValues> arcRowValues(const CornerArc& row) {
  return {row.centreRe, row.centreIm, row.radius, row.startAngle, row.endAngle};
}

/// Arc row j into `line`, `previous` holding row j - 1 (for j > 1). A row's radius is most often
/// the one before (the disc's) and its start angle the end angle of the row before: a value
/// with the bits of the previous row's value in the same field, or of its end angle for the
/// start angle, takes that field's text as it stands, the same characters F(16.7) gives it.
void appendArcRow(int j, const CornerArcTable& arcs, LineBuffer& line, const LineBuffer& previous) {
  constexpr std::size_t kFieldBytes = withBlank(kValueField.width);
  constexpr int kEndAngle = kArcRowValues - 1;
  const CornerArc& row = arcs[j];
  line.clear();
  line.append(' ');
  line.appendInteger(j, kRowNumberWidth);
  line.appendInteger(wholeNumber(row.startVertex), kRowNumberWidth);
  line.appendInteger(wholeNumber(row.endVertex), kRowNumberWidth);
  const std::array<float, kArcRowValues> values = arcRowValues(row);
  const std::array<float, kArcRowValues> before =
      j > 1 ? arcRowValues(arcs[j - 1]) : std::array<float, kArcRowValues>{};
  for (int k = 0; k < kArcRowValues; ++k) {
    const auto value = std::bit_cast<std::uint32_t>(values[static_cast<std::size_t>(k)]);
    const int source = k == kEndAngle - 1 ? kEndAngle : k;
    if (j > 1 && value == std::bit_cast<std::uint32_t>(before[static_cast<std::size_t>(source)])) {
      line.appendCopy<kFieldBytes>(previous,
                                   kEdgeRowWidth + static_cast<std::size_t>(source) * kFieldBytes);
    } else {
      line.appendFixed(values[static_cast<std::size_t>(k)], kValueField.width,
                       kValueField.decimals);
    }
  }
  line.endLine();
}

}  // namespace

void appendRectangularLine(TextBuffer& file, float frequency, Complex resultValue,
                           const RectangularBounds& bounds, BoundRounding rounding) {
  appendSummaryLine(file, frequency, {resultValue.re, bounds.lowerReal, bounds.upperReal},
                    {resultValue.im, bounds.lowerImaginary, bounds.upperImaginary}, rounding);
}

void appendPolarLine(TextBuffer& file, float frequency, Complex resultValue,
                     const PolarBounds& bounds, BoundRounding rounding) {
  appendSummaryLine(
      file, frequency, {modulus(resultValue), bounds.lowerMagnitude, bounds.upperMagnitude},
      {arctangent(resultValue.im, resultValue.re), bounds.lowerPhase, bounds.upperPhase}, rounding);
}

void writePointFiles(ResultSet& results, const char* regionFileName, const char* arcFileName,
                     const PointFileContents& contents) {
  const Complex resultValue = contents.resultValue;
  const RegionPolygon& widened = contents.widened.vertex;
  const EdgeTable& edges = contents.edges;
  const CornerArcTable& arcs = contents.arcs;
  const RectangularBounds& rectangular = contents.rectangular;
  const PolarBounds& polar = contents.polar;
  TextBuffer region = results.beginFile(regionFileName);
  appendPairLine(region, 0, resultValue.re, resultValue.im);
  for (int j = 1; j <= contents.widened.count; ++j) {
    appendPairLine(region, j, widened[j].re, widened[j].im);
  }
  for (int j = 1; j <= kEdgeRows; ++j) {
    LineBuffer line;
    line.append(' ');
    line.appendInteger(j, kRowNumberWidth);
    line.appendInteger(edges[j].firstVertex, kRowNumberWidth);
    line.appendInteger(edges[j].secondVertex, kRowNumberWidth);
    line.endLine();
    region.writeLine<kEdgeRowWidth + 2>(line.view());
  }
  const BoundTextRounding text = boundTextRounding(contents.boundText);
  appendPairLine(region, 1, rectangular.lowerReal, rectangular.upperReal, text);
  appendPairLine(region, 2, rectangular.lowerImaginary, rectangular.upperImaginary, text);
  appendPairLine(region, 3, polar.lowerMagnitude, polar.upperMagnitude, text);
  appendPairLine(region, 4, polar.lowerPhase, polar.upperPhase, text);
  results.endFile(region);

  TextBuffer arc = results.beginFile(arcFileName);
  std::array<LineBuffer, 2> lines;  // this row's and the one before
  for (int j = 1; j <= kArcRows; ++j) {
    appendArcRow(j, arcs, lines[static_cast<std::size_t>(j % 2)],
                 lines[static_cast<std::size_t>((j + 1) % 2)]);
    arc.writeLine<kArcRowWidth + 2>(lines[static_cast<std::size_t>(j % 2)].view());
  }
  results.endFile(arc);
}

std::vector<SummaryLine> readSummaryFile(const std::filesystem::path& file) {
  const std::vector<std::string> lines = readLines(file);
  std::vector<SummaryLine> result;
  result.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ColumnLine line(displayName(file), static_cast<int>(i + 1), lines[i], kSummaryLineWidth);
    SummaryLine summary;
    summary.frequency = line.nextFixed(kFrequencyField);
    for (Field& value : summary.values) value = line.nextFixed(kValueField);
    result.push_back(std::move(summary));
  }
  return result;
}

namespace {

constexpr std::size_t kLinesBesideVertices = 1 + kTableRows + kBoundLines;

/// A value, vertex or bound line of a region file whose number must be `number`.
PlanePoint readPointLine(const std::string& name, int lineNumber, const std::string& text,
                         int number) {
  ColumnLine line(name, lineNumber, text, kPairLineWidth);
  line.nextNumber(kVertexNumberWidth, number);
  const Field re = line.nextFixed(kValueField);
  return {re, line.nextFixed(kValueField)};
}

/// The leading blank and the row number of an edge or arc row; the line for its other fields.
ColumnLine tableRow(const std::string& name, int lineNumber, const std::string& text,
                    std::size_t width, int row) {
  ColumnLine line(name, lineNumber, text, width);
  line.nextBlank();
  line.nextNumber(kRowNumberWidth, row);
  return line;
}

BoundPair asBounds(const PlanePoint& point) {
  return {point.re, point.im};
}

void checkVertexNumber(const std::string& name, int lineNumber, const Field& vertex,
                       std::size_t vertexCount) {
  if (!vertex.isNumber()) return;  // a missing number leaves the region undefined, nothing more
  if (vertex.value < 0 || vertex.value > static_cast<double>(vertexCount)) {
    throw InputError(name, "line " + std::to_string(lineNumber) + ": vertex " + vertex.text +
                               " is not among the " + std::to_string(vertexCount) +
                               " vertices of the file");
  }
}

}  // namespace

RegionFile readRegionFile(const std::filesystem::path& file) {
  const std::string name = displayName(file);
  const std::vector<std::string> lines = readLines(file);
  if (lines.size() < kLinesBesideVertices ||
      lines.size() > kLinesBesideVertices + kMaxWidenedVertices) {
    throw InputError(name, std::to_string(lines.size()) + " lines, expected " +
                               std::to_string(kLinesBesideVertices) + " to " +
                               std::to_string(kLinesBesideVertices + kMaxWidenedVertices));
  }
  const std::size_t vertexCount = lines.size() - kLinesBesideVertices;

  RegionFile region;
  region.value = readPointLine(name, 1, lines[0], 0);
  for (std::size_t j = 1; j <= vertexCount; ++j) {
    region.vertices.push_back(
        readPointLine(name, static_cast<int>(j + 1), lines[j], static_cast<int>(j)));
  }
  for (std::size_t row = 1; row <= kTableRows; ++row) {
    const std::size_t index = vertexCount + row;
    const int lineNumber = static_cast<int>(index + 1);
    ColumnLine line =
        tableRow(name, lineNumber, lines[index], kEdgeRowWidth, static_cast<int>(row));
    EdgeRow& edge = region.edges[row - 1];
    edge.firstVertex = line.nextInteger(kRowNumberWidth);
    edge.secondVertex = line.nextInteger(kRowNumberWidth);
    checkVertexNumber(name, lineNumber, edge.firstVertex, vertexCount);
    checkVertexNumber(name, lineNumber, edge.secondVertex, vertexCount);
  }
  const std::size_t boundsStart = vertexCount + 1 + kTableRows;
  BoundPair* const bounds[] = {&region.real, &region.imaginary, &region.magnitude, &region.phase};
  static_assert(std::size(bounds) == std::size_t{kBoundLines});
  for (int k = 0; k < kBoundLines; ++k) {
    const std::size_t index = boundsStart + static_cast<std::size_t>(k);
    *bounds[k] = asBounds(readPointLine(name, static_cast<int>(index + 1), lines[index], k + 1));
  }
  return region;
}

ArcTable readArcFile(const std::filesystem::path& file) {
  const std::string name = displayName(file);
  const std::vector<std::string> lines = readLines(file);
  if (lines.size() != kTableRows) {
    throw InputError(
        name, std::to_string(lines.size()) + " lines, expected " + std::to_string(kTableRows));
  }
  ArcTable table;
  for (std::size_t row = 1; row <= kTableRows; ++row) {
    ColumnLine line =
        tableRow(name, static_cast<int>(row), lines[row - 1], kArcRowWidth, static_cast<int>(row));
    ArcRow& arc = table[row - 1];
    arc.startVertex = line.nextInteger(kRowNumberWidth);
    arc.endVertex = line.nextInteger(kRowNumberWidth);
    for (Field* value :
         {&arc.centreRe, &arc.centreIm, &arc.radius, &arc.startAngle, &arc.endAngle}) {
      *value = line.nextFixed(kValueField);
    }
  }
  return table;
}

}  // namespace solbound
