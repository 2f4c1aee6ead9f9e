#pragma once
// The region polygon of one frequency point: room for kMaxPolygonVertices vertices numbered
// from 1, and a polygon with its vertex count as the region steps hand it on.

#include "common/complex.hpp"
#include "common/limits.hpp"
#include "common/oneBased.hpp"

namespace solbound {

using RegionPolygon = OneBased<Complex, kMaxPolygonVertices>;

/// Vertices 1..count of `vertex`; every later position holds 0 + 0j unless a step says so.
struct Polygon {
  int count = 0;
  RegionPolygon vertex{};
};

}  // namespace solbound
