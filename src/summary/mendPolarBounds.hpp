#pragma once
// The sampled polar bounds mended where they fall short of the exact extent of the widened
// region (exactPolarBounds).

#include "common/bounds.hpp"
#include "region/pointRegion.hpp"

namespace solbound {

/// The sampled polar bounds, each replaced by the exact extreme of the region (rounded outward)
/// where it leaves out more than tau = 1e-3 of the region's size (a quarter of the corner
/// polygon's perimeter plus r); a phase range by tau / |resultValue|. A phase range that no
/// whole turn brings around the exact one is replaced on the side where it falls short when it
/// holds the result value's phase and is narrower than pi, else as a whole. The region's shifted
/// corners (before widening) and its disc radius give the exact extent. Nothing changes when a
/// bound, a corner or the radius is not finite, the radius is negative, or there is no corner.
PolarBounds mendPolarBounds(const PolarBounds& sampled, const PointRegion& region);

}  // namespace solbound
