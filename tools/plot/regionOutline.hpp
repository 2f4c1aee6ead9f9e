#pragma once
// The boundary of a point's uncertainty region as the files describe it: the straight edges of
// the edge table between widened vertices and the circular corner arcs of the arc table, in
// boundary order edge 1, arc 2, edge 2, arc 3, ..., edge 24, arc 1 (unused rows left out).

#include <cstddef>
#include <string>
#include <vector>

#include "plot/runFiles.hpp"
#include "plot/svgDrawing.hpp"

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

/// The box around the outline, the bulges of the arcs included.
PlaneBox outlineBox(const RegionOutline& outline);

/// Closed path data of the outline: "M" at the start, one "L" per edge and connector, one "A"
/// per arc (two halves for an arc of a full turn, whose ends coincide), "Z" at the end.
PathData outlinePath(const RegionOutline& outline, const PlaneMapping& mapping);

}  // namespace solbound::plot
