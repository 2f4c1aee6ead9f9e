#pragma once
#include "common/regionPolygon.hpp"
#include "region/boundaryTables.hpp"

namespace solbound {

/// Moves the ordered polygon (vertices 1..count, 1 <= count <= kMaxCorners) onto `resultValue`
/// and adds the disc of radius rnd(rnd(|coefficient|) * radiusScale). On return `polygon` holds
/// the shifted corners 1..count and a closing copy of corner 1 at count + 1; `result` holds the
/// widened polygon (two end points per moved edge, 1..2*count), `arcs` and `edges` are fully
/// rewritten, and count is doubled. Returns the number of edges whose shifted corners coincide
/// (the run reports each of them on the console).
int widenByDisc(int& count, Complex resultValue, RegionPolygon& polygon, float radiusScale,
                Complex coefficient, RegionPolygon& result, CornerArcTable& arcs, EdgeTable& edges);

}  // namespace solbound
