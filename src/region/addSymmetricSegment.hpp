#pragma once
// Adding one two-sided contribution to the centrally symmetric segment region.

#include "common/oneBased.hpp"
#include "common/regionPolygon.hpp"

namespace solbound {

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

}  // namespace solbound
