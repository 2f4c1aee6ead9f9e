#pragma once
// The samples of the widened region's boundary that can give the polar bounds: which of the 31
// samples of each edge and each arc may hold the largest or smallest magnitude, or the largest
// or smallest angle, proven without working them out.

#include <cstdint>

#include "common/limits.hpp"
#include "common/oneBased.hpp"
#include "common/regionPolygon.hpp"
#include "region/boundaryTables.hpp"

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

}  // namespace solbound
