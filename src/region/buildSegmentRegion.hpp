#pragma once
#include <array>

#include "common/regionPolygon.hpp"
#include "region/contributions.hpp"

namespace solbound {

/// Builds the Minkowski sum of the ten two-sided contributions (segments from -s to +s, s a
/// coefficient times its half-width: Contributions::twoSided, summed in their order) around the
/// origin. Gives vertices 1..count in pair order (vertex 2m
/// is the exact negation of vertex 2m - 1): 20 in the normal case, never more than 20. When adding
/// the segments one at a time would exceed 20 (zero contributions) or start from a flat
/// parallelogram, the same sum is built from the segments sorted by direction, zero ones left out:
/// a flat region is a segment (count 2), a region with no non-zero contribution the single vertex 0
/// + 0j (count 1). A contribution that is not finite gives 20 not-a-number vertices.
Polygon buildSegmentRegion(const std::array<Complex, Contributions::kTwoSided>& segments);

}  // namespace solbound
