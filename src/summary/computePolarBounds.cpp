#include "summary/computePolarBounds.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/arctangent.hpp"
#include "common/limits.hpp"
#include "summary/boundarySamples.hpp"
#include "summary/originWithinWidenedRegion.hpp"
#include "summary/phaseRange.hpp"
#include "summary/selectExtremeSamples.hpp"

namespace solbound {
namespace {

/// The working state of one call, shared by the edge pass, the arc pass and the final choice.
struct PolarSearch {
  explicit PolarSearch(PolarBounds& result) : bounds(result) {}
  PolarBounds& bounds;
  float resultPhase = 0.0F;
  AngleList angles;           // written before it is read
  float contactAngle = 0.0F;  // 0 while no origin contact has set it
  float wrapEnd = 0.0F;       // 0 while not set
  float wrapStart = 0.0F;     // 0 while not set
  // Extremes of the sample angles that shaped the phase bounds, each taken on the side of the
  // result value's phase.
  float lowestOnResultSide = kSearchStart;
  float highestOnResultSide = -kSearchStart;
  bool sawNotANumber = false;
};

struct Sample {
  float angle = 0.0F;
  bool atOrigin = false;  // snapped onto the origin: the boundary runs through it
};

/// Snaps a sample next to the origin onto it, takes its magnitude into the magnitude bounds and
/// returns its angle.
Sample treatSample(float x, float y, PolarSearch& search) {
  Sample sample;
  if (std::fabs(x) < kSnapTolerance && std::fabs(y) < kSnapTolerance) {
    x = 0.0F;
    y = 0.0F;
    sample.atOrigin = true;
  }
  if (std::isnan(x) || std::isnan(y)) search.sawNotANumber = true;
  const float magnitude = rnd(std::sqrt(double(x) * x + double(y) * y));
  if (magnitude < search.bounds.lowerMagnitude) search.bounds.lowerMagnitude = magnitude;
  if (magnitude > search.bounds.upperMagnitude) search.bounds.upperMagnitude = magnitude;
  sample.angle = arctangent(y, x);
  return sample;
}

/// The angle moved by a whole turn where needed so that it lies within pi of the result phase.
float onResultSide(float angle, float resultPhase) {
  const double gap = double(angle) - resultPhase;
  if (gap > kPi) return rnd(double(angle) - kTwoPi);
  if (gap < -double(kPi)) return rnd(double(angle) + kTwoPi);
  return angle;
}

/// Takes the angle of a sample that is not an origin contact into the phase bounds.
void notePhase(float angle, PolarSearch& search) {
  PolarBounds& bounds = search.bounds;
  if (angle > bounds.upperPhase) bounds.upperPhase = angle;
  if (angle < bounds.lowerPhase) bounds.lowerPhase = angle;
  const float moved = onResultSide(angle, search.resultPhase);
  if (moved < search.lowestOnResultSide) search.lowestOnResultSide = moved;
  if (moved > search.highestOnResultSide) search.highestOnResultSide = moved;
}

void noteContact(float neighbourAngle, PolarSearch& search) {
  search.contactAngle = neighbourAngle;
  if (const auto range = phaseRangeAtContact(search.resultPhase, neighbourAngle)) {
    search.bounds.lowerPhase = range->lower;
    search.bounds.upperPhase = range->upper;
  }
}

/// Whether the sampled phase range reaches from the third into the second quadrant, so that it
/// may lie across the negative real axis.
bool mayWrap(const PolarBounds& bounds) {
  return -kPi < bounds.lowerPhase && bounds.lowerPhase < -kHalfPi && kHalfPi < bounds.upperPhase &&
         bounds.upperPhase <= kPi;
}

void mergeWrapExtremes(const WrapExtremes& found, PolarSearch& search) {
  if (found.hasEnd && (search.wrapEnd == 0.0F || found.end > search.wrapEnd)) {
    search.wrapEnd = found.end;
  }
  if (found.hasStart && (search.wrapStart == 0.0F || found.start < search.wrapStart)) {
    search.wrapStart = found.start;
  }
}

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

/// Whether the widened vertices 1..positions fall in all four quadrants. The origin and the
/// negative half axes count for the third quadrant; the positive half axes count for none.
bool verticesInAllQuadrants(const RegionPolygon& polygon, int positions) {
  bool flags[4] = {false, false, false, false};
  for (int j = 1; j <= positions; ++j) {
    const float x = polygon[j].re;
    const float y = polygon[j].im;
    if (x > 0.0F && y > 0.0F) {
      flags[0] = true;
    } else if (x < 0.0F && y > 0.0F) {
      flags[1] = true;
    } else if (x <= 0.0F && y <= 0.0F) {
      flags[2] = true;
    } else if (x > 0.0F && y < 0.0F) {
      flags[3] = true;
    }
  }
  return flags[0] && flags[1] && flags[2] && flags[3];
}

void startSearch(Complex resultValue, PolarBounds& bounds, PolarSearch& search) {
  bounds.lowerMagnitude = kSearchStart;
  bounds.upperMagnitude = -kSearchStart;
  bounds.lowerPhase = kSearchStart;
  bounds.upperPhase = -kSearchStart;
  search.resultPhase = arctangent(resultValue.im, resultValue.re);
}

/// The bounds of a region that surrounds the origin: every phase, magnitudes from 0.
void surroundTheOrigin(PolarBounds& bounds) {
  bounds.lowerMagnitude = 0.0F;
  bounds.lowerPhase = 0.0F;
  bounds.upperPhase = kTwoPi;
}

/// How the phase bounds of the passes were settled.
enum class PhaseOutcome { kPasses, kContact, kAcrossTheNegativeRealAxis, kNotANumber };

/// The bounds from all 31 samples of every edge and arc, or only from those of `only` where
/// given.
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

void boundsFromAllSamples(Complex resultValue, const RegionPolygon& polygon,
                          const CornerArcTable& arcs, const EdgeTable& edges, int rows,
                          bool surrounds, PolarBounds& bounds) {
  boundsFromSamples(resultValue, polygon, arcs, edges, rows, surrounds, nullptr, bounds);
}

/// The bounds of a region across the negative real axis from the samples of `selection`
/// (selectSamplesAcrossTheNegativeRealAxis): the passes take them as they take all samples, and
/// find the same ends of the range, the same answers to whether either pass looks across the
/// axis, the same extremes on the result value's side and of the magnitude. Where the range is
/// then placed across the axis those are all the bounds depend on; elsewhere the passes' own
/// extremes would stand, which the selection does not keep (false).
bool boundsFromSamplesAcrossTheNegativeRealAxis(Complex resultValue, const RegionPolygon& polygon,
                                                const CornerArcTable& arcs, const EdgeTable& edges,
                                                int rows, const SampleSelection& selection,
                                                PolarBounds& bounds) {
  return boundsFromSamples(resultValue, polygon, arcs, edges, rows, false, &selection, bounds) ==
             PhaseOutcome::kAcrossTheNegativeRealAxis &&
         bounds.lowerPhase != 0.0F && bounds.upperPhase != 0.0F;
}

/// The bounds from the samples of `selection` alone, taken in the order of the passes. False
/// where they may differ from those of all samples: where the range may lie across the negative
/// real axis (the passes then look for its ends among all their angles), where a phase bound is
/// a zero (whose sign depends on which of several samples on the positive real axis came
/// first), or where a sample turns out to be a contact or not a number after all.
bool boundsFromSelectedSamples(Complex resultValue, const RegionPolygon& polygon,
                               const CornerArcTable& arcs, const EdgeTable& edges, int rows,
                               bool surrounds, const SampleSelection& selection,
                               PolarBounds& bounds) {
  PolarSearch search{bounds};
  startSearch(resultValue, bounds, search);
  bool contact = false;
  auto take = [&](Complex point) {
    const Sample sample = treatSample(point.re, point.im, search);
    contact = contact || sample.atOrigin;
    notePhase(sample.angle, search);
  };
  for (int i = 1; i <= rows; ++i) {
    std::uint32_t kept = selection.edgeSamples[i];
    if (kept == 0) continue;
    const Edge& edge = edges[i];
    const Complex a = polygon[edge.firstVertex];
    const EdgeLine line = edgeLine(a, polygon[edge.secondVertex]);
    for (int t = 0; kept != 0; ++t, kept >>= 1U) {
      if ((kept & 1U) != 0) take(line.length == 0.0F ? a : edgeSample(line, t));
    }
  }
  for (int i = 1; i <= rows; ++i) {
    std::uint32_t kept = selection.arcSamples[i];
    const CornerArc& arc = arcs[i];
    const float sweep = arcSweep(arc);
    for (int t = 0; kept != 0; ++t, kept >>= 1U) {
      if ((kept & 1U) != 0) take(arcPoint(arc, arcPhase(arc, sweep, t)));
    }
  }
  if (contact || search.sawNotANumber) return false;
  if (surrounds) {
    surroundTheOrigin(bounds);
    return true;
  }
  // A range that reaches into the third quadrant at its lower end no lower than -pi and
  // into the second at its upper end is looked at across the negative real axis; the passes
  // find the ends of such a range among all their angles. The edge pass alone looks only if
  // its own range already does so, which then holds for the range of both passes as well,
  // unless that reaches down to -pi.
  return !mayWrap(bounds) && bounds.lowerPhase > -kPi && bounds.lowerPhase != 0.0F &&
         bounds.upperPhase != 0.0F;
}

/// Whether widened vertices lie on both sides of the negative real axis: then the region most
/// likely lies across it, and the samples are selected for that.
bool verticesAcrossTheNegativeRealAxis(const RegionPolygon& polygon, int rows) {
  bool above = false;
  bool below = false;
  for (int j = 1; j <= 2 * rows; ++j) {
    if (polygon[j].re < 0.0F) {
      above = above || polygon[j].im > 0.0F;
      below = below || polygon[j].im <= 0.0F;
    }
  }
  return above && below;
}

/// Whether the region surrounds the origin.
bool surroundsTheOrigin(const PointRegion& region, int rows) {
  // The widened vertices of a thin region may miss a quadrant while its rounded corners still
  // enclose the origin, so the distance from the corner polygon decides as well.
  return verticesInAllQuadrants(region.widened.vertex, 2 * rows) ||
         originWithinWidenedRegion(region.corners, region.discRadius);
}

}  // namespace

PolarBounds computePolarBounds(const PointRegion& region) {
  const Complex resultValue = region.resultValue;
  const RegionPolygon& polygon = region.widened.vertex;
  const CornerArcTable& arcs = region.arcs;
  const EdgeTable& edges = region.edges;
  // Table rows after the last corner and polygon positions after the last widened vertex
  // describe nothing.
  const int rows = std::clamp(region.corners.count, 0, kMaxCorners);
  const bool surrounds = surroundsTheOrigin(region, rows);
  // Most samples can be no extreme: only those that may be are taken, where that is proven
  // (selectExtremeSamples); the bounds are then the same bits as from all samples.
  PolarBounds bounds;
  SampleSelection selection;
  if (!surrounds && verticesAcrossTheNegativeRealAxis(polygon, rows)) {
    if (selectSamplesAcrossTheNegativeRealAxis(polygon, arcs, edges, rows, resultValue,
                                               arctangent(resultValue.im, resultValue.re),
                                               selection) &&
        boundsFromSamplesAcrossTheNegativeRealAxis(resultValue, polygon, arcs, edges, rows,
                                                   selection, bounds)) {
      return bounds;
    }
  } else if (selectExtremeSamples(polygon, arcs, edges, rows, !surrounds, selection) &&
             boundsFromSelectedSamples(resultValue, polygon, arcs, edges, rows, surrounds,
                                       selection, bounds)) {
    return bounds;
  }
  boundsFromAllSamples(resultValue, polygon, arcs, edges, rows, surrounds, bounds);
  return bounds;
}

PolarBounds computePolarBoundsFromAllSamples(const PointRegion& region) {
  const int rows = std::clamp(region.corners.count, 0, kMaxCorners);
  PolarBounds bounds;
  boundsFromAllSamples(region.resultValue, region.widened.vertex, region.arcs, region.edges, rows,
                       surroundsTheOrigin(region, rows), bounds);
  return bounds;
}

}  // namespace solbound
