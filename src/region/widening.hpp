#pragma once
// The widening of the ordered corners by the load standard's disc, around the result value: the
// widened polygon, its corner arcs and edges.
#include "common/regionPolygon.hpp"
#include "region/pointRegion.hpp"

namespace solbound {

/// Moves the ordered polygon `ordered` (1 <= count <= kMaxCorners) onto `resultValue` and adds
/// the disc of radius `discRadius`. The region's corners are the shifted ones with a closing
/// copy of corner 1; the widened polygon holds two end points per moved edge (2 * count); the
/// arc and edge tables are fully written (rows after count: the radius only). An edge whose
/// shifted corners coincide is counted in zeroLengthEdges. The step counts are left empty.
PointRegion widenByDisc(const Polygon& ordered, Complex resultValue, float discRadius);

}  // namespace solbound
