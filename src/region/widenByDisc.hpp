#pragma once
#include "common/regionPolygon.hpp"
#include "region/boundaryTables.hpp"

namespace solbound {

/// Moves the ordered polygon (vertices 1..count, 1 <= count <= kMaxCorners) onto `resultValue`
/// and adds the disc of radius rnd(rnd(|coefficient|) * radiusScale). On return `polygon` holds
/// the shifted corners 1..count and a closing copy of corner 1 at count + 1; `result` holds the
/// widened polygon (two end points per moved edge, 1..2*count), `arcs` and `edges` are fully
/// rewritten, and count is doubled. An edge whose shifted corners coincide is an edge of zero
/// length: it is widened along the direction its corners had before the move, or along the edge
/// before it; countZeroLengthEdges tells how many there are.
void widenByDisc(int& count, Complex resultValue, RegionPolygon& polygon, float radiusScale,
                 Complex coefficient, RegionPolygon& result, CornerArcTable& arcs,
                 EdgeTable& edges);

/// The number of zero-length edges of a widened region: consecutive corners that coincide in
/// `shiftedCorners`, the polygon widenByDisc leaves (corners 1..cornerCount moved onto the
/// result value, closed by a copy of corner 1), cornerCount being the count before widening.
int countZeroLengthEdges(const RegionPolygon& shiftedCorners, int cornerCount);

}  // namespace solbound
