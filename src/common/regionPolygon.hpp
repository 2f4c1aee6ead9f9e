#pragma once
// The region polygon of one frequency point: room for kMaxPolygonVertices vertices numbered
// from 1. The vertex count is held separately by whoever owns the polygon; the meaning of the
// vertex order changes from step to step of the region construction.

#include "common/complex.hpp"
#include "common/limits.hpp"
#include "common/oneBased.hpp"

namespace solbound {

using RegionPolygon = OneBased<Complex, kMaxPolygonVertices>;

}  // namespace solbound
