// The same-bits check, program side: the program's own point evaluation (the archives the
// solbound executable is linked from) on the generated cases, every result written as raw bits
// in the order of bitsOfLibrary.cpp.

#include <cstdio>

#include "bitsInputs.hpp"
#include "evaluation/evaluatePoint.hpp"

// Takes the output path as its single argument and returns 2 if that is missing or the file cannot
// be opened or closed. The records have no separators or tags, so any change in order, type or
// count here shifts everything after it and must be made in bitsOfLibrary.cpp too.
int main(int argc, char** argv) {
  using namespace solbound;
  if (argc != 2) return 2;
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) return 2;
  // One generator runs through all cases, so a case depends on the draws before it. Seed, case
  // count and the calls to bitsCase have to agree in both programs.
  std::mt19937 rng(20261220);
  for (int i = 0; i < test::kBitsCaseCount; ++i) {
    const test::BitsCase c = test::bitsCase(rng, i);
    RunSettings s;
    s.resultMode = c.mode;
    s.shortMagnitudeDeviation = c.bounds[0];
    s.loadReflectionRadius = c.bounds[1];
    s.openMagnitudeDeviation = c.bounds[2];
    s.shortPhaseHalfWidthDeg = c.bounds[3];
    s.openPhaseHalfWidthDeg = c.bounds[4];
    auto z = [](std::complex<float> v) { return Complex{v.real(), v.imag()}; };
    const PointReadings r{.shortReading = z(c.shortReading),
                          .openReading = z(c.openReading),
                          .loadReading = z(c.loadReading),
                          .deviceReading = z(c.deviceReading)};
    // The array holds the four dB half-widths first and the four degree ones after them, each in
    // the order short, open, load, device.
    const float* h = c.halfWidths;
    const PointHalfWidths w{.shortDb = h[0],
                            .openDb = h[1],
                            .loadDb = h[2],
                            .deviceDb = h[3],
                            .shortDeg = h[4],
                            .openDeg = h[5],
                            .loadDeg = h[6],
                            .deviceDeg = h[7]};
    EvaluationOptions options;
    options.exactBounds = c.exactBounds;
    const PointEvaluation p = evaluatePoint(r, w, s, options);
    const PointRegion& g = p.region;

    const float head[] = {p.resultValue.re,
                          p.resultValue.im,
                          p.correctedGamma.re,
                          p.correctedGamma.im,
                          p.errorTerms.directivity.re,
                          p.errorTerms.directivity.im,
                          p.errorTerms.sourceMatch.re,
                          p.errorTerms.sourceMatch.im,
                          p.errorTerms.reflectionTracking.re,
                          p.errorTerms.reflectionTracking.im};
    test::writeFloats(out, head, 10);
    for (SensitivitySet set : {p.resultSensitivities, p.sensitivities}) {
      // Writes two floats from the address of re, which relies on im following it directly in
      // Complex.
      for (const Complex* m : set.members()) test::writeFloats(out, &m->re, 2);
    }
    // The count goes ahead of the vertices because their number varies from case to case. This
    // loop also writes the entry after the last corner, whereas the one for the widened polygon
    // stops at its count.
    const std::int32_t corners = g.corners.count;
    test::writeInts(out, &corners, 1);
    for (int k = 1; k <= corners + 1; ++k) test::writeFloats(out, &g.corners.vertex[k].re, 2);
    test::writeFloats(out, &g.discRadius, 1);
    const std::int32_t vertices = g.widened.count;
    test::writeInts(out, &vertices, 1);
    for (int k = 1; k <= vertices; ++k) test::writeFloats(out, &g.widened.vertex[k].re, 2);
    // All kMaxCorners rows are written, used or not, so the contents of unused rows are part of
    // the comparison.
    for (int k = 1; k <= kMaxCorners; ++k) {
      const CornerArc& a = g.arcs[k];
      // The arc's vertex numbers are converted to integers before writing, while the edge's go out
      // as they are.
      const std::int32_t numbers[] = {static_cast<std::int32_t>(a.startVertex),
                                      static_cast<std::int32_t>(a.endVertex),
                                      g.edges[k].firstVertex, g.edges[k].secondVertex};
      test::writeInts(out, numbers, 4);
      const float values[] = {a.centreRe, a.centreIm, a.radius, a.startAngle, a.endAngle};
      test::writeFloats(out, values, 5);
    }
    const float bounds[] = {p.rectangular.lowerReal,      p.rectangular.upperReal,
                            p.rectangular.lowerImaginary, p.rectangular.upperImaginary,
                            p.polar.lowerMagnitude,       p.polar.upperMagnitude,
                            p.polar.lowerPhase,           p.polar.upperPhase};
    test::writeFloats(out, bounds, 8);
    const std::int32_t coincident = g.zeroLengthEdges;
    test::writeInts(out, &coincident, 1);
  }
  // fclose writes out what is still buffered, so a full disk may show up only here and then gives
  // exit code 2.
  return std::fclose(out) == 0 ? 0 : 2;
}
