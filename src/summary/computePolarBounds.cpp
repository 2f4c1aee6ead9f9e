#include "summary/computePolarBounds.hpp"

#include <algorithm>
#include <cstdint>

#include "common/arctangent.hpp"
#include "common/limits.hpp"
#include "summary/boundarySamples.hpp"
#include "summary/originWithinWidenedRegion.hpp"
#include "summary/polarSearch.hpp"
#include "summary/samplePasses.hpp"
#include "summary/selectExtremeSamples.hpp"

namespace solbound {
namespace {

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
