#pragma once
// The samples of the widened region's boundary that can give the polar bounds: which of the 31
// samples of each edge and each arc may hold the largest or smallest magnitude, or the largest
// or smallest angle, proven without working them out.

#include <cstdint>

#include "common/boundaryTables.hpp"
#include "common/complex.hpp"
#include "common/limits.hpp"
#include "common/oneBased.hpp"
#include "common/regionPolygon.hpp"

namespace solbound {

/// Bit t of a row's entry: sample t (0..30) of that edge or arc is to be taken. A zero-length
/// edge has the single sample 0.
struct SampleSelection {
  OneBased<std::uint32_t, kMaxCorners> edgeSamples;
  OneBased<std::uint32_t, kMaxCorners> arcSamples;
};

/// For the edge rows 1..rows of `edges` (rows naming no vertex of `polygon` left out) and the arc
/// rows 1..rows of `arcs`: selects samples such that every sample left out has a magnitude no
/// larger than the largest and no smaller than the smallest selected one and, when
/// `anglesNeeded`, an angle no larger than the largest and no smaller than the smallest selected
/// one. Returns false, selecting nothing, where that cannot be proven or where some sample may
/// lie within the snap distance of the origin, may fail to be a finite number, or (when
/// `anglesNeeded`) may lie next to the negative real axis.
bool selectExtremeSamples(const RegionPolygon& polygon, const CornerArcTable& arcs,
                          const EdgeTable& edges, int rows, bool anglesNeeded,
                          SampleSelection& selection);

/// For a region that may lie across the negative real axis, around a result value `resultValue`
/// of phase `resultPhase` (its rounded angle): selects, besides the samples of the largest and
/// smallest magnitude, samples such that for the edge samples alone and for the arc samples
/// alone the largest angle in (-pi, -pi/2) and the smallest in (pi/2, pi] (pi and pi/2 rounded to
/// float) are among them wherever such angles occur, every sample whose angle may be -pi or that
/// may lie within a hair of the negative real axis, and the samples of the smallest and largest
/// angle counted from the result value's side of the axis (a whole turn added to the angles of
/// the other side). Returns false, selecting nothing, where that cannot be proven, where the
/// result phase is not in the second or third quadrant, where some sample may lie next to the
/// positive real axis or half a turn from the result value, within the snap distance of the
/// origin, or may fail to be a finite number.
bool selectSamplesAcrossTheNegativeRealAxis(const RegionPolygon& polygon,
                                            const CornerArcTable& arcs, const EdgeTable& edges,
                                            int rows, Complex resultValue, float resultPhase,
                                            SampleSelection& selection);

}  // namespace solbound
