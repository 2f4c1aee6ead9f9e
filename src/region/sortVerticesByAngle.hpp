#pragma once
#include "common/regionPolygon.hpp"

namespace solbound {

/// The vertices of `polygon` in ascending angle atan2(Im, Re) (counter-clockwise from just above
/// -pi); vertices of equal angle keep their input order.
Polygon sortVerticesByAngle(const Polygon& polygon);

}  // namespace solbound
