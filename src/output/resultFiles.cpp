/*
 * Formats the results of a run as fixed-width text, building each line in a LineBuffer before it
 * goes to a TextBuffer. The two summary functions append one line to a buffer the caller owns,
 * while writePointFiles begins and ends its two files itself through the ResultSet. Column widths
 * come from shared field constants, so changing one alters several kinds of line at once.
 */
#include "output/resultFiles.hpp"

#include <cmath>
#include <cstdint>

#include "common/arctangent.hpp"
#include "common/modulus.hpp"
#include "files/fileLayout.hpp"
#include "files/numberFields.hpp"

namespace solbound {
namespace {

// The six values are two groups of three, each a value followed by its lower and upper bound.
void appendSummaryLine(TextBuffer& file, float frequency, float a, float b, float c, float d,
                       float e, float f) {
  LineBuffer line;
  line.appendFixed(frequency, kFrequencyField.width, kFrequencyField.decimals);
  for (const float value : {a, b, c, d, e, f}) {
    line.appendFixed(value, kValueField.width, kValueField.decimals);
  }
  line.endLine();
  file.write(line.view());
}

/// " I(2) F(16.7) F(16.7)": the value lines of the region file.
void appendPairLine(TextBuffer& file, int number, float first, float second) {
  LineBuffer line;
  line.appendInteger(number, kVertexNumberWidth);
  line.appendFixed(first, kValueField.width, kValueField.decimals);
  line.appendFixed(second, kValueField.width, kValueField.decimals);
  line.endLine();
  file.write(line.view());
}

/// A vertex number held as a real, truncated toward zero.
std::int64_t wholeNumber(float value) {
  // Tested before the cast, because converting NaN or a float too large for the integer type is
  // undefined. Within the limit, 2.9 gives 2 and -2.9 gives -2.
  if (!std::isfinite(value) || std::fabs(value) > 1.0e9F) return 1000000000;  // prints asterisks
  return static_cast<std::int64_t>(value);
}

}  // namespace

void appendRectangularLine(TextBuffer& file, float frequency, Complex resultValue,
                           const RectangularBounds& bounds) {
  appendSummaryLine(file, frequency, resultValue.re, bounds.lowerReal, bounds.upperReal,
                    resultValue.im, bounds.lowerImaginary, bounds.upperImaginary);
}

void appendPolarLine(TextBuffer& file, float frequency, Complex resultValue,
                     const PolarBounds& bounds) {
  // Modulus and phase are computed here from the result value, whereas the bounds arrive already
  // in polar form; arctangent takes the imaginary part first.
  appendSummaryLine(file, frequency, modulus(resultValue), bounds.lowerMagnitude,
                    bounds.upperMagnitude, arctangent(resultValue.im, resultValue.re),
                    bounds.lowerPhase, bounds.upperPhase);
}

void writePointFiles(ResultSet& results, const char* regionFileName, const char* arcFileName,
                     const PointRegion& pointRegion, const RectangularBounds& rectangular,
                     const PolarBounds& polar) {
  const Complex resultValue = pointRegion.resultValue;
  const RegionPolygon& widened = pointRegion.widened.vertex;
  const EdgeTable& edges = pointRegion.edges;
  const CornerArcTable& arcs = pointRegion.arcs;
  TextBuffer region = results.beginFile(regionFileName);
  // Number 0 marks the result value, which leaves 1 onward for the vertices.
  appendPairLine(region, 0, resultValue.re, resultValue.im);
  // This is the one block of variable length: with 10 vertices and the 24 edge rows the file has 1
  // + 10 + 24 + 4 = 39 lines.
  for (int j = 1; j <= pointRegion.widened.count; ++j) {
    appendPairLine(region, j, widened[j].re, widened[j].im);
  }
  // Every row of the table is written, however many edges the region has, so the block keeps a
  // fixed length.
  for (int j = 1; j <= kEdgeRows; ++j) {
    LineBuffer line;
    line.append(' ');
    line.appendInteger(j, kRowNumberWidth);
    line.appendInteger(edges[j].firstVertex, kRowNumberWidth);
    line.appendInteger(edges[j].secondVertex, kRowNumberWidth);
    line.endLine();
    region.write(line.view());
  }
  // The numbering restarts at 1 for the four closing rows, each a lower bound followed by its
  // upper one.
  appendPairLine(region, 1, rectangular.lowerReal, rectangular.upperReal);
  appendPairLine(region, 2, rectangular.lowerImaginary, rectangular.upperImaginary);
  appendPairLine(region, 3, polar.lowerMagnitude, polar.upperMagnitude);
  appendPairLine(region, 4, polar.lowerPhase, polar.upperPhase);
  // The region file is ended before the arc file is begun, so the two are never in progress
  // together.
  results.endFile(region);

  TextBuffer arc = results.beginFile(arcFileName);

  for (int j = 1; j <= kArcRows; ++j) {
    const CornerArc& row = arcs[j];
    LineBuffer line;
    line.append(' ');
    line.appendInteger(j, kRowNumberWidth);
    // The arc table holds its vertex numbers as floats, so they need wholeNumber, unlike those of
    // the edge rows.
    line.appendInteger(wholeNumber(row.startVertex), kRowNumberWidth);
    line.appendInteger(wholeNumber(row.endVertex), kRowNumberWidth);
    for (const float value :
         {row.centreRe, row.centreIm, row.radius, row.startAngle, row.endAngle}) {
      line.appendFixed(value, kValueField.width, kValueField.decimals);
    }
    line.endLine();
    arc.write(line.view());
  }
  results.endFile(arc);
}

}  // namespace solbound
