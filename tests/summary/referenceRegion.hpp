#pragma once
// Regions of reference runs, read back from the region and arc files those runs wrote: the
// widened polygon, both tables (whose arc centres are the shifted corners) and the eight
// bounds. The files give every value to 7 decimals.

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/limits.hpp"
#include "region/pointRegion.hpp"

namespace solbound::test {

struct ReferenceRegion {
  PointRegion region;             // every row in use; the disc radius that of the arcs
  std::array<float, 8> bounds{};  // real, imaginary, magnitude, phase: lower, then upper
};

/// Reads `<name>R.TXT` and `<name>A.TXT` from the summary fixtures.
inline ReferenceRegion readReferenceRegion(const std::string& name) {
  const std::filesystem::path dir =
      std::filesystem::path(SOLBOUND_SOURCE_DIR) / "tests" / "data" / "summary";
  std::ifstream region(dir / (name + "R.TXT"));
  std::ifstream arcFile(dir / (name + "A.TXT"));
  ReferenceRegion r;
  PointRegion& p = r.region;
  int label = 0;
  region >> label >> p.resultValue.re >> p.resultValue.im;
  p.widened.count = kMaxPolygonVertices;
  for (int j = 1; j <= kMaxPolygonVertices; ++j)
    region >> label >> p.widened.vertex[j].re >> p.widened.vertex[j].im;
  for (int j = 1; j <= kMaxCorners; ++j)
    region >> label >> p.edges[j].firstVertex >> p.edges[j].secondVertex;
  for (std::size_t k = 0; k < 4; ++k) region >> label >> r.bounds[2 * k] >> r.bounds[2 * k + 1];
  p.corners.count = kMaxCorners;
  for (int j = 1; j <= kMaxCorners; ++j) {
    CornerArc& arc = p.arcs[j];
    arcFile >> label >> arc.startVertex >> arc.endVertex >> arc.centreRe >> arc.centreIm >>
        arc.radius >> arc.startAngle >> arc.endAngle;
    p.corners.vertex[j] = {arc.centreRe, arc.centreIm};
  }
  p.corners.vertex[kMaxCorners + 1] = p.corners.vertex[1];
  p.discRadius = p.arcs[1].radius;
  if (!region || !arcFile) throw std::runtime_error("cannot read reference region " + name);
  return r;
}

inline constexpr const char* kReferenceRegions[] = {
    // Points of the reference runs phys-03 (reflection), phys-14 (impedance) and random-25.
    "across-negative-axis-1002MHz",
    "across-negative-axis-1478MHz",
    "impedance-1000MHz",  // in ohms
    "around-origin-1061MHz",
    "around-origin-quadrant-missed-9681MHz",  // its widened vertices miss a quadrant
};

/// Written values are rounded to 7 decimals, the corners and vertices read back as well: each
/// coordinate is off by up to 5e-8, which moves the phase of a region 0.3 from the origin by
/// under 2e-7, and the written bound is off by another 5e-8.
inline double referenceTolerance(double expected) {
  return 3e-7 * (std::abs(expected) > 1.0 ? std::abs(expected) : 1.0);
}

}  // namespace solbound::test
