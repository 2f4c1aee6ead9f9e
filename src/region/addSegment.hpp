#pragma once
#include "common/regionPolygon.hpp"

namespace solbound {

/// Adds the one-sided contribution [0, s], s = (rnd(Re c * h), rnd(Im c * h)), to the polygon
/// `previous` (vertices 1..count): the chain facing s is moved by s and the two extreme
/// vertices appear twice. Writes the result to `result` 1..count + 2 and sets count += 2.
void addSegment(int& count, const RegionPolygon& previous, float extent, Complex coefficient,
                RegionPolygon& result);

}  // namespace solbound
