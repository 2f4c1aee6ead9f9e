#pragma once
#include "common/regionPolygon.hpp"
#include "common/sensitivitySet.hpp"

namespace solbound {

/// Builds the Minkowski sum of the ten two-sided contributions (segments from -s to +s, s a
/// coefficient times its half-width) around the origin. Reads `coefficients` members 1 to 10
/// (perDeviceDb .. perOpenStandardPhase), the point's eight resolution half-widths and the two
/// phase half-widths of the standards in degrees. Gives vertices 1..count in pair order (vertex 2m
/// is the exact negation of vertex 2m - 1): 20 in the normal case, never more than 20. When adding
/// the segments one at a time would exceed 20 (zero contributions) or start from a flat
/// parallelogram, the same sum is built from the segments sorted by direction, zero ones left out:
/// a flat region is a segment (count 2), a region with no non-zero contribution the single vertex 0
/// + 0j (count 1). A contribution that is not finite gives 20 not-a-number vertices.
Polygon buildSegmentRegion(const SensitivitySet& coefficients, const PointHalfWidths& halfWidths,
                           float shortPhaseHalfWidthDeg, float openPhaseHalfWidthDeg);

}  // namespace solbound
