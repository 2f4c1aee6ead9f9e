#pragma once
// The exact polar extent of a widened region: the convex hull of the shifted corners widened by
// the disc of radius r, worked out in double precision from the float corners.

#include "common/bounds.hpp"
#include "common/regionPolygon.hpp"
#include "region/pointRegion.hpp"

namespace solbound {

/// The exact extent is worked out with the double value of pi; the bounds written for a region
/// around the origin keep the single-precision whole turn.
inline constexpr double kExactPi = 3.141592653589793;
inline constexpr double kExactTwoPi = 2.0 * kExactPi;

/// The exact extremes of a region.
struct RegionExtent {
  bool found = false;           // false: no corner, a corner or the radius not finite, r < 0
  double nearest = 0.0;         // distance of the corner polygon from the origin
  double radius = 0.0;          // the disc's radius
  double tolerance = 0.0;       // tau: 1e-3 of the region's size
  double phaseTolerance = 0.0;  // tau over the result value's modulus
  double lowerMagnitude = 0.0;  // distance of the region from the origin
  double upperMagnitude = 0.0;  // farthest point of the region
  double lowerPhase = 0.0;      // the two tangents from the origin, around the result value's
  double upperPhase = 0.0;      //   phase; only where the origin lies outside the region
  bool holdsOrigin = false;     // the origin lies within the region
  float resultPhase = 0.0F;     // p, the result value's phase
};

/// The extent of the region's shifted corners (before widening) widened by its disc radius; tau
/// is 1e-3 of the region's size (a quarter of the corner polygon's perimeter plus r).
RegionExtent regionExtent(const PointRegion& region);

/// Whether every polar bound is a number.
bool isFinite(const PolarBounds& bounds);

/// The exact polar bounds of the region, every one rounded outward: lower magnitude 0 and phase
/// 0 to 2 pi when the origin lies within the region, else the distance of the region from the
/// origin and the phases of its two tangents from the origin. Returns `sampled` unchanged when a
/// bound of it is not finite or the region has no extent (RegionExtent::found).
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
