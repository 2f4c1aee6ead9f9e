#pragma once
#include <span>

#include "common/complex.hpp"

namespace solbound {

/// Writes the convex hull of the finite `points` to the front of `hull` in counter-clockwise
/// order, beginning at the point of smallest real part (smallest imaginary part among equals),
/// without repeated points or points inside an edge, and returns the number written: 1 when all
/// points coincide, 2 when they lie on a line, 0 without points. `points` is reordered. `hull`
/// needs room for 2 * points.size() entries while the chains are built.
int convexHull(std::span<Complex> points, std::span<Complex> hull);

}  // namespace solbound
