#pragma once
// The boundary of the widened region: the straight edges (EdgeTable) and the circular corner
// arcs (CornerArcTable), kMaxCorners rows each, numbered from 1.

#include <cstdint>

#include "common/limits.hpp"
#include "common/oneBased.hpp"

namespace solbound {

/// One corner arc: the points centre + radius * (cos phi, sin phi), phi from startAngle to
/// endAngle. The vertex numbers are those of the widened polygon, held as whole-number floats.
struct CornerArc {
  float startVertex = 0.0F;
  float endVertex = 0.0F;
  float centreRe = 0.0F;
  float centreIm = 0.0F;
  float radius = 0.0F;
  float startAngle = 0.0F;
  float endAngle = 0.0F;
  friend constexpr bool operator==(const CornerArc&, const CornerArc&) = default;
};

/// One straight edge of the widened polygon: the numbers of its two end vertices.
struct Edge {
  std::int32_t firstVertex = 0;
  std::int32_t secondVertex = 0;
  friend constexpr bool operator==(const Edge&, const Edge&) = default;
};

using CornerArcTable = OneBased<CornerArc, kMaxCorners>;
using EdgeTable = OneBased<Edge, kMaxCorners>;

}  // namespace solbound
