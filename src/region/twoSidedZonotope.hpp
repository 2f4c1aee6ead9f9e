#pragma once
// The zonotope of the two-sided contributions: the Minkowski sum of the segments [-s, s] around
// the origin, added one at a time to a centrally symmetric polygon or, where that would repeat
// vertices or lose part of a flat region, built from the segments sorted by direction.

#include <array>
#include <span>

#include "common/oneBased.hpp"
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

/// The angle atan2(Im, Re) of each vertex of a polygon, by vertex number.
using VertexAngles = OneBased<float, kMaxPolygonVertices>;

/// Adds the segment [-s, +s] to the symmetric polygon `polygon` (vertices 1..count in pair order:
/// vertex 2m is the negation of vertex 2m - 1; `angles` holds the angle of every vertex). The
/// lowest odd-numbered vertex farthest from the line along s and its partner bound the chain
/// that is moved: by +s when the direction of s lies strictly inside their angle range, by -s
/// otherwise. The moved chain and its negation become the new polygon, in pair order, and the
/// angles are recomputed.
///
/// Returns false and leaves everything as it was when the sum would need more than `maxCount`
/// vertices (at most kMaxPolygonVertices), or when the two extreme vertices do not both fall in
/// their own angle range (only with not-a-number vertices).
bool addSymmetricSegment(Complex s, int maxCount, RegionPolygon& polygon, VertexAngles& angles,
                         int& count);

/// Builds the Minkowski sum of the segments [-g, +g] for the finite vectors `segments` (at most
/// kMaxPolygonVertices / 2 of them). Zero vectors are left out, each other vector is turned into
/// the upper half-plane (angle 0 inclusive to pi exclusive, the same segment) and the vectors are
/// ordered by that angle, parallel ones merged. With k distinct directions the boundary
/// vertices are V(j) = (sum over the first j directions) - (sum over the others), j = 0..k - 1,
/// each formed in double precision and rounded once, and their negations: vertex 2m - 1 = V(m - 1)
/// and vertex 2m = -V(m - 1), so count = 2k; a vertex that rounds to the one before it (the
/// last one also to -V(0)) is left out, so that no point is repeated. Without any non-zero
/// vector the sum is the origin, written as the single vertex 0 + 0j (count 1).
Polygon sumSegmentsByAngle(std::span<const Complex> segments);

}  // namespace solbound
