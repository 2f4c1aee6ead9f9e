#pragma once
// The sum of two-sided segments built directly from their directions, for the cases where
// adding them one at a time would duplicate vertices or lose part of a flat region.

#include <span>

#include "common/regionPolygon.hpp"

namespace solbound {

/// Builds the Minkowski sum of the segments [-g, +g] for the finite vectors `segments` (at most
/// kMaxPolygonVertices / 2 of them). Zero vectors are left out, each other vector is turned into
/// the upper half-plane (angle 0 inclusive to pi exclusive, the same segment) and the vectors are
/// ordered by that angle, parallel ones merged. With k distinct directions the boundary
/// vertices are V(j) = (sum over the first j directions) - (sum over the others), j = 0..k - 1,
/// each formed in double precision and rounded once, and their negations: vertex 2m - 1 = V(m - 1)
/// and vertex 2m = -V(m - 1), so count = 2k; a vertex that rounds to the one before it (the
/// last one also to -V(0)) is left out, so that no point is repeated. Without any non-zero
/// vector the sum is the origin, written as the single vertex 0 + 0j (count 1).
Polygon sumSegmentsByAngle(std::span<const Complex> segments);

}  // namespace solbound
