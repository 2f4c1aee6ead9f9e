#include "output/resultFiles.hpp"

#include <cmath>
#include <cstdint>

#include "common/arctangent.hpp"
#include "common/modulus.hpp"
#include "files/numberFields.hpp"

namespace solbound {
namespace {

void appendSummaryLine(OutputFile& file, float frequency, float a, float b, float c, float d,
                       float e, float f) {
  LineBuffer line;
  line.appendFixed(frequency, 7, 2);
  for (const float value : {a, b, c, d, e, f}) line.appendFixed(value, 16, 7);
  line.endLine();
  file.write(line.view());
}

/// " I(2) F(16.7) F(16.7)": the value lines of the region file.
void appendPairLine(OutputFile& file, int number, float first, float second) {
  LineBuffer line;
  line.appendInteger(number, 2);
  line.appendFixed(first, 16, 7);
  line.appendFixed(second, 16, 7);
  line.endLine();
  file.write(line.view());
}

/// A vertex number held as a real, truncated toward zero.
std::int64_t wholeNumber(float value) {
  if (!std::isfinite(value) || std::fabs(value) > 1.0e9F) return 1000000000;  // prints asterisks
  return static_cast<std::int64_t>(value);
}

}  // namespace

void appendRectangularLine(OutputFile& file, float frequency, Complex resultValue,
                           const RectangularBounds& bounds) {
  appendSummaryLine(file, frequency, resultValue.re, bounds.lowerReal, bounds.upperReal,
                    resultValue.im, bounds.lowerImaginary, bounds.upperImaginary);
}

void appendPolarLine(OutputFile& file, float frequency, Complex resultValue,
                     const PolarBounds& bounds) {
  appendSummaryLine(file, frequency, modulus(resultValue), bounds.lowerMagnitude,
                    bounds.upperMagnitude, arctangent(resultValue.im, resultValue.re),
                    bounds.lowerPhase, bounds.upperPhase);
}

void writePointFiles(const char* regionFileName, const char* arcFileName, Complex resultValue,
                     const RegionPolygon& widened, int vertexCount, const EdgeTable& edges,
                     const CornerArcTable& arcs, const RectangularBounds& rectangular,
                     const PolarBounds& polar) {
  OutputFile region;
  OutputFile arc;
  region.open(regionFileName, OutputFile::Mode::kReplace);
  arc.open(arcFileName, OutputFile::Mode::kReplace);

  appendPairLine(region, 0, resultValue.re, resultValue.im);
  for (int j = 1; j <= vertexCount; ++j) appendPairLine(region, j, widened[j].re, widened[j].im);
  for (int j = 1; j <= kMaxCorners; ++j) {
    LineBuffer line;
    line.append(' ');
    line.appendInteger(j, 3);
    line.appendInteger(edges[j].firstVertex, 3);
    line.appendInteger(edges[j].secondVertex, 3);
    line.endLine();
    region.write(line.view());
  }
  appendPairLine(region, 1, rectangular.lowerReal, rectangular.upperReal);
  appendPairLine(region, 2, rectangular.lowerImaginary, rectangular.upperImaginary);
  appendPairLine(region, 3, polar.lowerMagnitude, polar.upperMagnitude);
  appendPairLine(region, 4, polar.lowerPhase, polar.upperPhase);

  for (int j = 1; j <= kMaxCorners; ++j) {
    const CornerArc& row = arcs[j];
    LineBuffer line;
    line.append(' ');
    line.appendInteger(j, 3);
    line.appendInteger(wholeNumber(row.startVertex), 3);
    line.appendInteger(wholeNumber(row.endVertex), 3);
    for (const float value :
         {row.centreRe, row.centreIm, row.radius, row.startAngle, row.endAngle}) {
      line.appendFixed(value, 16, 7);
    }
    line.endLine();
    arc.write(line.view());
  }
  region.close();
  arc.close();
}

}  // namespace solbound
