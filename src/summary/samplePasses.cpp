#include "summary/samplePasses.hpp"

#include <cstdint>
#include <limits>

#include "common/arctangent.hpp"
#include "common/limits.hpp"
#include "summary/boundarySamples.hpp"
#include "summary/phaseRange.hpp"
#include "summary/polarSearch.hpp"

namespace solbound {
namespace {

/// An edge row whose vertex numbers name no position of the widened polygon describes nothing.
bool namesVertex(std::int32_t vertex) {
  return vertex >= 1 && vertex <= kMaxPolygonVertices;
}

/// Every one of an edge's or arc's 31 samples.
constexpr std::uint32_t kEverySample = (std::uint32_t{1} << kBoundarySamples) - 1;

/// The samples of row i that a pass takes: all, or those of `only` where given.
std::uint32_t samplesTaken(const OneBased<std::uint32_t, kMaxCorners>* only, int i) {
  return only == nullptr ? kEverySample : (*only)[i];
}

/// Samples the edge from `a` along `line`, the samples of `taken`, listing their angles from
/// search.angles[n] on. False at an origin contact, which ends the pass.
bool sampleEdge(Complex a, const EdgeLine& line, std::uint32_t taken, int& n, PolarSearch& search) {
  if (line.length == 0.0F) {
    // A zero-length edge has no direction; it is sampled as its single point, which is also
    // its own neighbour.
    const Sample sample = treatSample(a.re, a.im, search);
    search.angles[n] = sample.angle;
    if (sample.atOrigin) {
      noteContact(arctangent(a.im, a.re), search);
      return false;
    }
    ++n;
    notePhase(sample.angle, search);
    return true;
  }
  for (int t = 0; t <= kBoundarySteps; ++t) {
    if (((taken >> t) & 1U) == 0) continue;
    const Complex point = edgeSample(line, t);
    const Sample sample = treatSample(point.re, point.im, search);
    search.angles[n] = sample.angle;
    if (sample.atOrigin) {
      // The neighbour is the previous sample of this edge, or its next one (unsnapped) when
      // the contact is the edge's first sample.
      float neighbour = 0.0F;
      if (t > 0) {
        neighbour = search.angles[n - 1];
      } else {
        const Complex next = edgeSample(line, 1);
        neighbour = arctangent(next.im, next.re);
      }
      noteContact(neighbour, search);
      return false;
    }
    ++n;
    notePhase(sample.angle, search);
  }
  return true;
}

/// Samples the straight edges 1..rows (of each only the samples of `only` where given, in the
/// same order). An origin contact ends the pass at once.
void edgePass(const RegionPolygon& polygon, const EdgeTable& edges, int rows,
              const SampleSelection* only, PolarSearch& search) {
  int n = 1;
  for (int i = 1; i <= rows; ++i) {
    const Edge& edge = edges[i];
    if (!namesVertex(edge.firstVertex) || !namesVertex(edge.secondVertex)) continue;
    const std::uint32_t taken = samplesTaken(only ? &only->edgeSamples : nullptr, i);
    if (taken == 0) continue;
    const Complex a = polygon[edge.firstVertex];
    if (!sampleEdge(a, edgeLine(a, polygon[edge.secondVertex]), taken, n, search)) return;
  }
  n = n - 1;
  if (mayWrap(search.bounds)) mergeWrapExtremes(findWrapExtremes(n, search.angles), search);
}

/// Samples the arc, the samples of `taken`, listing their angles from search.angles[n] on. Once
/// a contact is known only the magnitudes are taken. False at a contact found here, which ends
/// the pass.
bool sampleArc(const CornerArc& arc, std::uint32_t taken, int& n, PolarSearch& search) {
  const float sweep = arcSweep(arc);
  // All the points of the arc first: they depend on the arc alone, so that their cosines and
  // sines overlap instead of each waiting behind the previous sample's bookkeeping.
  Complex points[kBoundarySteps + 1];
  for (int t = 0; t <= kBoundarySteps; ++t) {
    if (((taken >> t) & 1U) != 0) points[t] = arcPoint(arc, arcPhase(arc, sweep, t));
  }
  float previousAngle = 0.0F;
  for (int t = 0; t <= kBoundarySteps; ++t) {
    if (((taken >> t) & 1U) == 0) continue;
    const Sample sample = treatSample(points[t].re, points[t].im, search);
    search.angles[n] = sample.angle;
    n = n + 1;
    if (search.contactAngle == 0.0F) {
      if (sample.atOrigin) {
        float neighbour = previousAngle;
        if (t == 0) {
          // The next sample's angle is taken unrounded here.
          const Complex next = arcPoint(arc, double(sweep) / kBoundarySteps + arc.startAngle);
          neighbour = arctangent(next.im, next.re);
        }
        noteContact(neighbour, search);
        return false;
      }
      notePhase(sample.angle, search);
    }
    previousAngle = sample.angle;
  }
  return true;
}

/// Samples the corner arcs 1..rows (of each only the samples of `only` where given, in the same
/// order) and returns the number of angles listed; a contact found here ends the pass at once.
int arcPass(const CornerArcTable& arcs, int rows, const SampleSelection* only,
            PolarSearch& search) {
  int n = 1;
  for (int i = 1; i <= rows; ++i) {
    const std::uint32_t taken = samplesTaken(only ? &only->arcSamples : nullptr, i);
    if (taken == 0) continue;
    if (!sampleArc(arcs[i], taken, n, search)) return n - 1;
  }
  return n - 1;
}

}  // namespace

PhaseOutcome boundsFromSamples(Complex resultValue, const RegionPolygon& polygon,
                               const CornerArcTable& arcs, const EdgeTable& edges, int rows,
                               bool surrounds, const SampleSelection* only, PolarBounds& bounds) {
  PolarSearch search{bounds};
  startSearch(resultValue, bounds, search);
  edgePass(polygon, edges, rows, only, search);
  const int arcAnglesListed = arcPass(arcs, rows, only, search);

  PhaseOutcome outcome = PhaseOutcome::kPasses;
  if (surrounds) {
    surroundTheOrigin(bounds);
  } else if (search.contactAngle != 0.0F) {
    // The half-plane range set at the contact stands.
    outcome = PhaseOutcome::kContact;
  } else {
    if (mayWrap(bounds)) {
      mergeWrapExtremes(findWrapExtremes(arcAnglesListed, search.angles), search);
    }
    if (search.wrapStart != 0.0F) {
      // One continuous range across the negative real axis, on the result value's side; it is
      // widened to every phase-shaping sample taken on that side, so that samples outside the
      // second and third quadrants are covered too.
      // A result value on the negative real axis with a negative zero imaginary part has the
      // phase -pi; its range goes on the negative side (left unplaced, it kept a range of nearly
      // the whole turn that left out the region itself).
      const float p = search.resultPhase;
      bool placed = false;
      if (-kPi <= p && p < -kHalfPi) {
        bounds.lowerPhase = rnd(double(search.wrapStart) - kTwoPi);
        bounds.upperPhase = search.wrapEnd;
        placed = true;
      } else if (kHalfPi < p && p <= kPi) {
        bounds.lowerPhase = search.wrapStart;
        bounds.upperPhase = rnd(double(search.wrapEnd) + kTwoPi);
        placed = true;
      }
      if (placed) {
        outcome = PhaseOutcome::kAcrossTheNegativeRealAxis;
        if (search.lowestOnResultSide < bounds.lowerPhase) {
          bounds.lowerPhase = search.lowestOnResultSide;
        }
        if (search.highestOnResultSide > bounds.upperPhase) {
          bounds.upperPhase = search.highestOnResultSide;
        }
      }
    }
  }

  if (search.sawNotANumber) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    bounds = {nan, nan, nan, nan};
    outcome = PhaseOutcome::kNotANumber;
  }
  return outcome;
}

}  // namespace solbound
