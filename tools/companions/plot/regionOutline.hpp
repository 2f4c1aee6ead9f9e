#pragma once
// The boundary of a point's uncertainty region, two ways: as the region the run builds (the
// convex hull of the corners widened by the disc, from the arc file's centres and radius), and
// as the files describe it (the straight edges of the edge table between widened vertices and
// the corner arcs of the arc table, in boundary order edge 1, arc 2, edge 2, ..., edge 24,
// arc 1, unused rows left out). The report draws the first and names the points where the
// second departs from it.

#include <cstddef>
#include <string>
#include <vector>

#include "files/resultFiles.hpp"
#include "plot/svgDrawing.hpp"
#include "region/pointRegion.hpp"

namespace solbound::plot {

enum class PieceKind {
  kEdge,
  kArc,
  kConnector,  // a straight join where two consecutive pieces do not meet in the files
};

struct OutlinePiece {
  PieceKind kind = PieceKind::kEdge;
  std::size_t row = 0;  // row of the edge or arc table, from 1; 0 for a connector
  PlaneXY from;
  PlaneXY to;
  // Arcs only: the arc runs from angle `angleFrom` through `sweep` radians (at least 0) in the
  // direction given by `counterClockwise`. An arc is followed in the direction in which it joins
  // the piece before it, so a table arc whose stored range runs against the boundary (at a
  // concave corner) is followed clockwise from its end angle to its start angle.
  PlaneXY centre;
  double radius = 0.0;  // as stored
  double angleFrom = 0.0;
  double sweep = 0.0;
  bool counterClockwise = true;
};

struct RegionOutline {
  std::vector<OutlinePiece> pieces;  // in boundary order, connectors where needed
  std::string undefinedReason;       // why the region cannot be drawn; empty when it can

  bool defined() const { return undefinedReason.empty(); }
  std::size_t count(PieceKind kind) const;
};

/// Builds the outline from the point's region and arc file. The region is undefined (with a
/// reason) when a row in use lacks a number (NaN, infinity, asterisks) or names vertex 0, or
/// when no row is in use.
RegionOutline buildRegionOutline(const RegionFile& region, const ArcTable& arcs);

/// The region of a point as the run builds it: the convex hull of the corners widened by a disc.
struct WidenedHull {
  std::vector<PlaneXY> hull;  // counter-clockwise; one or two points for a degenerate region
  double radius = 0.0;        // the disc's radius
  std::string undefinedReason;

  bool defined() const { return undefinedReason.empty(); }
  /// The region's size (regionSize: a quarter of the hull's perimeter plus the radius), against
  /// which the departure of the files' boundary is weighed.
  double size() const;
};

/// The hull of `corners` widened by `radius`; undefined without corners or with one that is not
/// finite.
WidenedHull widenedHull(std::vector<PlaneXY> corners, double radius);

/// The corners of the arc file (the centres of its rows in use) and its radius, and their hull.
/// Undefined (with a reason) when no row is in use or a row in use lacks a number.
WidenedHull widenedHullOf(const ArcTable& arcs);

/// The boundary of the widened hull: an edge along each side of the hull, moved outward by the
/// radius, and an arc around each corner (a full circle for a single corner).
RegionOutline hullOutline(const WidenedHull& region);

/// The largest distance between the boundary the files describe and the region's boundary,
/// both ways (from every sampled point of one to the other); 0 when either is undefined.
double boundaryDeparture(const RegionOutline& files, const WidenedHull& region);

/// The departure beyond which the files' boundary is named in the report: the share of the size
/// a bound may miss the region by (1e-3).
inline constexpr double kDepartureFraction = kRegionSizeTolerance;

/// kDepartureFraction of the region's size, plus what the files' rounding alone can explain
/// (seven decimals, and single precision at the region's distance from the origin).
double departureTolerance(const WidenedHull& region);

/// The box around the outline, the bulges of the arcs included.
PlaneBox outlineBox(const RegionOutline& outline);

/// Closed path data of the outline: "M" at the start, one "L" per edge and connector, one "A"
/// per arc (two halves for an arc of a full turn, whose ends coincide), "Z" at the end.
PathData outlinePath(const RegionOutline& outline, const PlaneMapping& mapping);

}  // namespace solbound::plot
