// The same-bits check, library side: the public library on the generated cases, every result
// written as raw bits in the order of bitsOfProgram.cpp.

#include <cstdio>

#include "bitsInputs.hpp"
#include "solbound/solbound.hpp"

// Runs the public API over kBitsCaseCount generated cases and appends each result to the file
// named by the single argument. The stream has no labels or separators: only the counts written
// ahead of the corners and vertices delimit a record, so the order and width of every write must
// match the other program's. One generator feeds the whole loop, so a case depends on all draws
// before it.
int main(int argc, char** argv) {
  namespace api = solbound::api;
  if (argc != 2) return 2;
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) return 2;
  // The seed equals the one in bitsOfProgram.cpp; another value would make the two programs
  // evaluate different cases.
  std::mt19937 rng(20261220);
  for (int i = 0; i < solbound::test::kBitsCaseCount; ++i) {
    const solbound::test::BitsCase c = solbound::test::bitsCase(rng, i);
    api::EvaluationSettings s;
    s.mode = c.mode == 0 ? api::ResultMode::kReflection : api::ResultMode::kImpedance;
    s.bounds = {c.bounds[0], c.bounds[1], c.bounds[2], c.bounds[3], c.bounds[4]};
    s.exactBounds = c.exactBounds;
    auto z = [](std::complex<float> v) { return api::ComplexValue{v.real(), v.imag()}; };
    const api::Readings r{z(c.shortReading), z(c.openReading), z(c.loadReading),
                          z(c.deviceReading)};
    const float* h = c.halfWidths;
    const api::ResolutionHalfWidths w{h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7]};
    const api::PointResult p = api::evaluatePoint(s, r, w);

    const api::ComplexValue head[] = {p.resultValue, p.correctedGamma, p.errorTerms.directivity,
                                      p.errorTerms.sourceMatch, p.errorTerms.reflectionTracking};
    for (const api::ComplexValue& v : head) solbound::test::writeFloats(out, &v.re, 2);
    for (const api::Sensitivities* set : {&p.sensitivities, &p.gammaSensitivities}) {
      static_assert(sizeof(api::Sensitivities) == 13 * sizeof(api::ComplexValue));
      // Reads 26 floats onward from the first member, 13 complex values of two floats each, which
      // the assertion above ties to the size of the set.
      solbound::test::writeFloats(out, &set->perDeviceDb.re, 26);
    }
    const api::Region& g = p.region;
    solbound::test::writeInts(out, &g.cornerCount, 1);
    // The bound is inclusive: a cornerCount of 4 writes five points, indices 0 to 4.
    for (int k = 0; k <= g.cornerCount; ++k) {
      solbound::test::writeFloats(out, &g.corners[static_cast<std::size_t>(k)].re, 2);
    }
    solbound::test::writeFloats(out, &g.discRadius, 1);
    solbound::test::writeInts(out, &g.vertexCount, 1);
    for (int k = 0; k < g.vertexCount; ++k) {
      solbound::test::writeFloats(out, &g.polygon[static_cast<std::size_t>(k)].re, 2);
    }
    for (std::size_t k = 0; k < g.arcs.size(); ++k) {
      const api::CornerArc& a = g.arcs[k];
      const std::int32_t numbers[] = {a.startVertex, a.endVertex, g.edges[k].firstVertex,
                                      g.edges[k].secondVertex};
      solbound::test::writeInts(out, numbers, 4);
      const float values[] = {a.centre.re, a.centre.im, a.radius, a.startAngle, a.endAngle};
      solbound::test::writeFloats(out, values, 5);
    }
    // Reads eight consecutive floats from lowerReal, so the declaration order of the bounds
    // decides the order in the file.
    solbound::test::writeFloats(out, &p.bounds.lowerReal, 8);
    solbound::test::writeInts(out, &g.coincidentEdges, 1);
  }
  return std::fclose(out) == 0 ? 0 : 2;
}
