#pragma once
// The uncertainty region of one frequency point around its result value.

#include "common/boundaryTables.hpp"
#include "common/complex.hpp"
#include "common/regionPolygon.hpp"
#include "region/contributions.hpp"

#include <limits>

namespace solbound {

/// Vertex counts of the region before widening, step by step.
struct RegionStepCounts {
  int segments = 0;   // the sum of the ten two-sided contributions
  int withShort = 0;  // and the short standard's one-sided contribution
  int withOpen = 0;   // and the open standard's one-sided contribution
};

/// The region of one point: the Minkowski sum of every contribution, placed on the result value
/// and widened by the load standard's disc.
struct PointRegion {
  Complex resultValue;
  /// The corners before widening, counter-clockwise and shifted onto the result value
  /// (1..count), with corner 1 repeated at count + 1.
  Polygon corners;
  /// The widened polygon: the two end points of every edge moved outward by the disc radius,
  /// 1..2 * corners.count.
  Polygon widened;
  CornerArcTable arcs;
  EdgeTable edges;
  float discRadius = 0.0F;
  RegionStepCounts stepCounts;
  /// Edges whose two shifted corners coincide (each is reported on the console).
  int zeroLengthEdges = 0;
  /// regionSize of the corners and the disc, worked out once as the region is built; not a
  /// number in a region put together otherwise (sizeOf works it out then).
  double size = std::numeric_limits<double>::quiet_NaN();
};

/// The size of a region: a quarter of the perimeter of its corners 1..cornerCount (in double
/// precision from the float corners) plus the disc radius. The tolerance of the polar bounds and
/// the first-order check measure against it.
double regionSize(int cornerCount, const RegionPolygon& corners, float discRadius);

/// The size of the region: the one worked out as it was built, else regionSize of its corners
/// 1..count (at most kMaxCorners) and its disc.
double sizeOf(const PointRegion& region);

/// The share of a region's size by which a bound may miss the region before it is mended
/// (tau = 1e-3 of the size), and beyond which the report names a boundary that departs from it.
inline constexpr double kRegionSizeTolerance = 1.0e-3;

/// Builds the region of one point from its contributions (in the unit of the result value): the
/// two-sided segments, the short's and the open's one-sided segments, the corners ordered by
/// angle, moved onto `resultValue` and widened by the disc.
PointRegion buildPointRegion(const Contributions& contributions, Complex resultValue);

}  // namespace solbound
