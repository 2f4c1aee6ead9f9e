#pragma once
#include "common/regionPolygon.hpp"

namespace solbound {

/// Copies vertices 1..count of `previous` to `result` in ascending angle atan2(Im, Re)
/// (counter-clockwise from just above -pi); vertices of equal angle keep their input order.
void sortVerticesByAngle(int count, const RegionPolygon& previous, RegionPolygon& result);

}  // namespace solbound
