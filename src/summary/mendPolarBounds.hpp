#pragma once
// Polar bounds checked against the exact extent of the widened region: the convex hull of the
// shifted corners widened by the disc of radius r.

#include "common/bounds.hpp"
#include "common/regionPolygon.hpp"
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

/// The exact polar bounds of the same region, every one rounded outward: lower magnitude 0 and
/// phase 0 to 2 pi when the origin lies within the region, else the distance of the region from
/// the origin and the phases of its two tangents from the origin. Returns `sampled` unchanged
/// under the same conditions as mendPolarBounds.
PolarBounds exactPolarBounds(const PolarBounds& sampled, const PointRegion& region);

/// The range of the phases of the tangents from the origin to the discs of radius `radius`
/// around the corners 1..count (each within pi of the result value's phase p, in double
/// precision), for a region that keeps the origin outside every disc: the phase range of the
/// exact extent. The first corner in their order that gives an extreme gives its value.
struct TangentRange {
  double lower = 0.0;
  double upper = 0.0;
};
TangentRange tangentRange(int count, const RegionPolygon& corners, float resultPhase, float radius);

/// The same worked out from the tangents of every corner (tangentRange takes them only for the
/// corners that may give an extreme, where it can tell which).
TangentRange tangentRangeOverEveryCorner(int count, const RegionPolygon& corners, float resultPhase,
                                         float radius);

}  // namespace solbound
