#pragma once
// The 31 samples of an edge or a corner arc of the widened region, t = 0, 1, ..., 30 (both ends
// included): the one rule for the sample points, used wherever the polar bounds take a sample.

#include <cmath>

#include "common/boundaryTables.hpp"
#include "common/complex.hpp"

namespace solbound {

inline constexpr int kBoundarySteps = 30;
inline constexpr int kBoundarySamples = kBoundarySteps + 1;

/// An edge from a to b: its length and its direction, each rounded once.
struct EdgeLine {
  Complex a;
  float length = 0.0F;
  float ux = 0.0F;
  float uy = 0.0F;
};

inline EdgeLine edgeLine(Complex a, Complex b) {
  const double dx = double(b.re) - a.re;
  const double dy = double(b.im) - a.im;
  EdgeLine line{a, rnd(std::sqrt(dx * dx + dy * dy))};
  line.ux = rnd(dx / line.length);
  line.uy = rnd(dy / line.length);
  return line;
}

/// Sample t of an edge of non-zero length: t L u / 30 from its first end.
inline Complex edgeSample(const EdgeLine& line, int t) {
  return {rnd(((double(t) * line.length) * line.ux) / kBoundarySteps + line.a.re),
          rnd(((double(t) * line.length) * line.uy) / kBoundarySteps + line.a.im)};
}

/// The angle an arc sweeps, end minus start.
inline float arcSweep(const CornerArc& arc) {
  return rnd(double(arc.endAngle) - arc.startAngle);
}

/// The angle of sample t of an arc.
inline float arcPhase(const CornerArc& arc, float sweep, int t) {
  return rnd((double(t) * sweep) / kBoundarySteps + arc.startAngle);
}

/// The point of an arc at angle phi (cosine and sine in double precision).
inline Complex arcPoint(const CornerArc& arc, double phi) {
  const double radius = arc.radius;
  return {rnd(std::cos(phi) * radius + arc.centreRe), rnd(std::sin(phi) * radius + arc.centreIm)};
}

}  // namespace solbound
