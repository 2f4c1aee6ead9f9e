#pragma once
// The ordering of the region's corners around the origin before they are widened.
#include "common/regionPolygon.hpp"

namespace solbound {

/// The vertices of `polygon` in ascending angle atan2(Im, Re) (counter-clockwise from just above
/// -pi); vertices of equal angle keep their input order.
Polygon sortVerticesByAngle(const Polygon& polygon);

}  // namespace solbound
