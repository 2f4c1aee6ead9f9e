/*
 * Builds the boundary of a region in two independent ways and measures how far they lie apart.
 * buildRegionOutline follows the edge and arc tables row by row, while widenedHullOf takes only
 * the arcs' centres and radii and forms the hull of the centres widened by the largest radius,
 * which hullOutline turns into the same kind of pieces. boundaryDeparture compares the two, and
 * departureTolerance says how much difference rounding and size excuse. outlineBox and outlinePath
 * serve outlines of either origin. Bad input does not throw here: it leaves an undefinedReason,
 * which callers have to check through defined().
 */
#include "plot/regionOutline.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>

#include "common/regionPolygon.hpp"
#include "region/polygonGeometry.hpp"

namespace solbound::plot {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double distance(PlaneXY a, PlaneXY b) {
  return std::hypot(a.re - b.re, a.im - b.im);
}

PlaneXY onCircle(PlaneXY centre, double radius, double angle) {
  return {centre.re + radius * std::cos(angle), centre.im + radius * std::sin(angle)};
}

// A field that is not a number is not zero, so a row with a missing vertex number counts as in use
// and is reported rather than skipped.
bool isZero(const Field& field) {
  return field.isNumber() && field.value == 0.0;
}

/// A table row is unused when both its vertex numbers are 0.
bool unused(const Field& first, const Field& second) {
  // Both must be 0: a row with 0 and 0 is skipped, while an edge row with 0 and 3 goes on and
  // makes the outline undefined.
  return isZero(first) && isZero(second);
}

std::string rowName(const char* table, std::size_t row) {
  return std::string(table) + " row " + std::to_string(row);
}

// An arc row after all its fields proved to be numbers. The vertex numbers are not carried along,
// since the ends are computed from centre, radius and angles.
struct TableArc {
  std::size_t row;
  PlaneXY centre;
  double radius;
  double startAngle;
  double sweep;  // counter-clockwise from startAngle, 0 up to 2 pi
};

struct TableEdge {
  std::size_t row;
  PlaneXY from;
  PlaneXY to;
};

// Walks the tables once and strings their rows into one path. It keeps references to both tables,
// which must outlive it, and current_ remembers where the last piece ended. Since build() appends
// to outline_, a builder serves for a single call.
class OutlineBuilder {
 public:
  OutlineBuilder(const RegionFile& region, const ArcTable& arcs) : region_(region), arcs_(arcs) {
    // The scale must be complete before the first piece is added, because the tolerance for
    // meeting ends depends on it.
    for (const PlanePoint& point : region.vertices) {
      includeInScale(point.re);
      includeInScale(point.im);
    }
    for (const ArcRow& arc : arcs) {
      includeInScale(arc.centreRe);
      includeInScale(arc.centreIm);
    }
  }

  RegionOutline build() {
    // Edge k is followed by arc k + 1, and arc 1 comes last to close the round: three rows give
    // edge 1, arc 2, edge 2, arc 3, edge 3, arc 1. Unused rows drop out without changing this
    // order.
    for (std::size_t row = 1; row <= kTableRows; ++row) {
      addEdge(row);
      if (row < kTableRows) addArc(row + 1);
    }
    addArc(1);
    if (outline_.defined() && outline_.pieces.empty()) {
      outline_.undefinedReason = "the edge and arc tables have no row in use";
    }
    // outlineBox and outlinePath go through the pieces without asking whether the outline is
    // defined, so a half-built one must not be left behind.
    if (!outline_.defined()) outline_.pieces.clear();
    return outline_;
  }

 private:
  // The first reason found is kept; later rows cannot overwrite it.
  void undefined(const std::string& reason) {
    if (outline_.defined()) outline_.undefinedReason = reason;
  }

  std::optional<PlaneXY> vertex(const Field& number, std::size_t row) {
    if (!number.isNumber()) {
      undefined(rowName("edge table", row) + " has no vertex number (" + number.text + ")");
      return std::nullopt;
    }
    if (number.value < 1) {
      undefined(rowName("edge table", row) + " names vertex 0");
      return std::nullopt;
    }
    // The tables count vertices from 1, so vertex 3 is element 2. The test above keeps 0 from
    // reaching the subtraction, where it would wrap round to a huge index.
    const PlanePoint& point = region_.vertices[static_cast<std::size_t>(number.value) - 1];
    if (!point.re.isNumber() || !point.im.isNumber()) {
      undefined("vertex " + number.text + " is " +
                describeMissing(point.re.isNumber() ? point.im : point.re));
      return std::nullopt;
    }
    return PlaneXY{point.re.value, point.im.value};
  }

  void addEdge(std::size_t row) {
    const EdgeRow& edge = region_.edges[row - 1];
    if (unused(edge.firstVertex, edge.secondVertex)) return;
    const auto from = vertex(edge.firstVertex, row);
    const auto to = vertex(edge.secondVertex, row);
    if (!from || !to) return;
    append({row, *from, *to});
  }

  // All seven fields must be numbers, even the vertex numbers that serve only to tell whether the
  // row is in use. One missing field makes the whole outline undefined, not just this arc.
  void addArc(std::size_t row) {
    const ArcRow& arc = arcs_[row - 1];
    if (unused(arc.startVertex, arc.endVertex)) return;
    for (const Field* field : {&arc.startVertex, &arc.endVertex, &arc.centreRe, &arc.centreIm,
                               &arc.radius, &arc.startAngle, &arc.endAngle}) {
      if (!field->isNumber()) {
        undefined(rowName("arc table", row) + " holds " + describeMissing(*field));
        return;
      }
    }
    double sweep = arc.endAngle.value - arc.startAngle.value;
    // A range that passes the cut of the angle ends below its start: from 3.0 to -3.0 the
    // difference is -6, and adding a full turn gives the true sweep of about 0.283. fmod first
    // removes whole turns, so one addition is enough.
    if (sweep < 0.0) sweep = std::fmod(sweep, kTwoPi) + kTwoPi;  // ranges run counter-clockwise
    // A range of more than one turn is still just the full circle.
    sweep = std::min(sweep, kTwoPi);
    const PlaneXY centre{arc.centreRe.value, arc.centreIm.value};
    append(TableArc{row, centre, arc.radius.value, arc.startAngle.value, sweep});
  }

  void includeInScale(const Field& field) {
    if (field.isNumber()) scale_ = std::max(scale_, std::fabs(field.value));
  }

  /// Two ends closer than this meet: the files round every number to 7 decimals and the run
  /// computes in single precision, so ends that belong together differ by a few units of either.
  double meetTolerance() const { return 2e-6 * (1.0 + scale_); }

  void joinTo(PlaneXY start) {
    // The first piece has nothing to join. With a largest coordinate of 3 the tolerance is 8e-6; a
    // wider gap gets a straight connector, a narrower one is left as it is. No connector leads
    // from the last piece back to the first, that line is drawn by path.close() in outlinePath.
    if (!current_ || distance(*current_, start) <= meetTolerance()) return;
    OutlinePiece connector;
    connector.kind = PieceKind::kConnector;
    connector.from = *current_;
    connector.to = start;
    outline_.pieces.push_back(connector);
  }

  void append(const TableEdge& edge) {
    // Once a row has failed the outline is lost, so later rows add nothing, though they are still
    // read.
    if (!outline_.defined()) return;
    joinTo(edge.from);
    OutlinePiece piece;
    piece.kind = PieceKind::kEdge;
    piece.row = edge.row;
    piece.from = edge.from;
    piece.to = edge.to;
    outline_.pieces.push_back(piece);
    current_ = edge.to;
  }

  void append(const TableArc& arc) {
    if (!outline_.defined()) return;
    const double endAngle = arc.startAngle + arc.sweep;
    const PlaneXY start = onCircle(arc.centre, arc.radius, arc.startAngle);
    const PlaneXY end = onCircle(arc.centre, arc.radius, endAngle);
    OutlinePiece piece;
    piece.kind = PieceKind::kArc;
    piece.row = arc.row;
    piece.centre = arc.centre;
    piece.radius = arc.radius;
    piece.sweep = arc.sweep;
    // The stored range runs counter-clockwise; the arc is followed backwards only when the
    // boundary clearly arrives at its end.
    piece.counterClockwise = !current_ || distance(*current_, start) <= meetTolerance() ||
                             distance(*current_, start) <= distance(*current_, end);
    // For an arc followed backwards the ends swap and angleFrom is the angle where the walk
    // begins: a stored range from 0 to pi/2 then starts at pi/2 and turns back to 0.
    piece.from = piece.counterClockwise ? start : end;
    piece.to = piece.counterClockwise ? end : start;
    piece.angleFrom = piece.counterClockwise ? arc.startAngle : endAngle;
    // The connector can only be placed once the direction is known, and has to enter the list
    // before the arc it leads to.
    joinTo(piece.from);
    outline_.pieces.push_back(piece);
    current_ = piece.to;
  }

  const RegionFile& region_;
  const ArcTable& arcs_;
  RegionOutline outline_;
  std::optional<PlaneXY> current_;
  double scale_ = 0.0;  // the largest coordinate, for the tolerance of meeting ends
};

}  // namespace

std::size_t RegionOutline::count(PieceKind kind) const {
  return static_cast<std::size_t>(std::count_if(
      pieces.begin(), pieces.end(), [kind](const OutlinePiece& p) { return p.kind == kind; }));
}

RegionOutline buildRegionOutline(const RegionFile& region, const ArcTable& arcs) {
  return OutlineBuilder(region, arcs).build();
}

PlaneBox outlineBox(const RegionOutline& outline) {
  PlaneBox box;
  for (const OutlinePiece& piece : outline.pieces) {
    box.include(piece.from);
    box.include(piece.to);
    if (piece.kind != PieceKind::kArc) continue;
    // The arc reaches beyond its ends where it passes an angle of a multiple of pi/2.
    const double quarter = std::numbers::pi / 2;
    // Brings both directions to the same counter-clockwise range, from lo up to hi.
    const double lo = piece.counterClockwise ? piece.angleFrom : piece.angleFrom - piece.sweep;
    const double hi = lo + piece.sweep;
    // For a range from 0.5 to 2.0, k starts at 1 and pi/2 is inside, so the top of the circle is
    // included; at k = 2, pi is beyond the end and the loop stops.
    for (double k = std::ceil(lo / quarter); k * quarter <= hi; k += 1.0) {
      box.include(onCircle(piece.centre, piece.radius, k * quarter));
    }
  }
  return box;
}

namespace {

// Positive when b lies to the left of the line from o to a: (0, 0), (1, 0), (0, 1) gives 1.
// signedDistanceToHull reads the side from this sign.
double cross(PlaneXY o, PlaneXY a, PlaneXY b) {
  return (a.re - o.re) * (b.im - o.im) - (a.im - o.im) * (b.re - o.re);
}

/// The convex hull of the corners, counter-clockwise, without points on its sides: the region's
/// own hull of the corners in single precision, as the run holds them.
std::vector<PlaneXY> convexHull(const std::vector<PlaneXY>& points) {
  std::array<Complex, kTableRows> corners{};
  std::array<Complex, 2 * kTableRows> hull{};
  // No more than kTableRows corners are taken, the room in the fixed arrays; further points are
  // ignored.
  const std::size_t n = std::min(points.size(), corners.size());
  for (std::size_t i = 0; i < n; ++i) {
    corners[i] = {static_cast<float>(points[i].re), static_cast<float>(points[i].im)};
  }
  // The qualified name is needed, as this function hides the one of the same name in the outer
  // namespace.
  const int count = solbound::convexHull(std::span(corners.data(), n), hull);
  std::vector<PlaneXY> result;
  for (int i = 0; i < count; ++i) {
    result.push_back({hull[static_cast<std::size_t>(i)].re, hull[static_cast<std::size_t>(i)].im});
  }
  return result;
}

/// The outward normal of the side a -> b of a counter-clockwise polygon.
PlaneXY outwardNormal(PlaneXY a, PlaneXY b) {
  // The ends must differ, or the length is 0. The bottom side from (0, 0) to (1, 0) gives (0, -1),
  // away from a polygon that runs counter-clockwise.
  const double length = distance(a, b);
  return {(b.im - a.im) / length, -(b.re - a.re) / length};
}

double distanceToSegment(PlaneXY p, PlaneXY a, PlaneXY b) {
  const double dx = b.re - a.re;
  const double dy = b.im - a.im;
  const double lengthSquared = dx * dx + dy * dy;
  // t is the place of the foot of the perpendicular, 0 at a and 1 at b. Clamping it makes an end
  // the nearest point for anything beyond the segment, and equal ends give the distance to a.
  double t = lengthSquared > 0 ? ((p.re - a.re) * dx + (p.im - a.im) * dy) / lengthSquared : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return distance(p, {a.re + t * dx, a.im + t * dy});
}

/// The distance of `p` from the hull's boundary, negative inside.
double signedDistanceToHull(PlaneXY p, const std::vector<PlaneXY>& hull) {
  if (hull.size() == 1) return distance(p, hull[0]);
  double nearest = INFINITY;
  // Only a hull with an area has an inside, so for two corners the result is never negative. The
  // sides run counter-clockwise, so a point to the right of any one of them is outside; a point on
  // a side gives 0 either way.
  bool inside = hull.size() >= 3;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const PlaneXY a = hull[i];
    const PlaneXY b = hull[(i + 1) % hull.size()];
    nearest = std::min(nearest, distanceToSegment(p, a, b));
    if (cross(a, b, p) < 0) inside = false;
  }
  return inside ? -nearest : nearest;
}

/// The angle of `angle` counted counter-clockwise from `from`, in [0, 2 pi).
double angleAfter(double angle, double from) {
  // fmod keeps the sign of the difference, hence the added turn for negative results: -3.0 counted
  // from 3.0 gives about 0.283.
  double turn = std::fmod(angle - from, kTwoPi);
  if (turn < 0) turn += kTwoPi;
  return turn;
}

/// The distance of `p` from a piece of an outline.
double distanceToPiece(PlaneXY p, const OutlinePiece& piece) {
  if (piece.kind != PieceKind::kArc) return distanceToSegment(p, piece.from, piece.to);
  const double start =
      piece.counterClockwise ? piece.angleFrom : piece.angleFrom - piece.sweep;  // ccw start
  const double angle = std::atan2(p.im - piece.centre.im, p.re - piece.centre.re);
  // Where the arc covers the direction of p, its nearest point lies on the ray from the centre
  // through p. Otherwise one of the two ends is nearest.
  if (angleAfter(angle, start) <= piece.sweep) {
    return std::fabs(distance(p, piece.centre) - std::fabs(piece.radius));
  }
  return std::min(distance(p, piece.from), distance(p, piece.to));
}

/// Points along a piece: its ends and `count` - 1 points between them.
std::vector<PlaneXY> samplesOf(const OutlinePiece& piece, int count) {
  std::vector<PlaneXY> points;
  for (int k = 0; k <= count; ++k) {
    const double t = static_cast<double>(k) / count;
    if (piece.kind != PieceKind::kArc) {
      points.push_back({piece.from.re + t * (piece.to.re - piece.from.re),
                        piece.from.im + t * (piece.to.im - piece.from.im)});
    } else {
      // Clockwise arcs turn with a negative sign, so the samples run from piece.from to piece.to
      // in either direction.
      const double turn = piece.counterClockwise ? t * piece.sweep : -t * piece.sweep;
      points.push_back(onCircle(piece.centre, piece.radius, piece.angleFrom + turn));
    }
  }
  return points;
}

// Gives 17 points a piece, ends included; on a quarter circle they are about 5.6 degrees apart.
constexpr int kSamplesPerPiece = 16;

}  // namespace

double WidenedHull::size() const {
  RegionPolygon corners{};
  const int count = static_cast<int>(std::min(hull.size(), std::size_t{kMaxPolygonVertices}));
  // The polygon is filled from index 1, so hull corner 0 goes to corners[1].
  for (int i = 1; i <= count; ++i) {
    const PlaneXY& p = hull[static_cast<std::size_t>(i - 1)];
    corners[i] = {static_cast<float>(p.re), static_cast<float>(p.im)};
  }
  return regionSize(count, corners, static_cast<float>(radius));
}

double departureTolerance(const WidenedHull& region) {
  double scale = 0;
  for (const PlaneXY& p : region.hull) scale = std::max({scale, std::fabs(p.re), std::fabs(p.im)});
  constexpr double kFileRounding = 2e-7;        // a few halves of the seventh decimal
  constexpr double kSinglePrecision = 0x1p-21;  // a few units in the last place of a float
  // The fraction decides for regions of ordinary size, while the other two terms keep tiny ones
  // from failing on rounding alone. A region of size 1e-5 near 1 has only 1e-8 from the fraction,
  // but about 7e-7 in all.
  return kDepartureFraction * region.size() + kFileRounding +
         kSinglePrecision * (scale + region.radius);
}

WidenedHull widenedHullOf(const ArcTable& arcs) {
  WidenedHull region;
  std::vector<PlaneXY> corners;
  for (std::size_t row = 1; row <= arcs.size(); ++row) {
    const ArcRow& arc = arcs[row - 1];
    if (unused(arc.startVertex, arc.endVertex)) continue;
    // The angles are not needed here, so the hull can be defined for a table whose missing angle
    // makes buildRegionOutline give up.
    for (const Field* field : {&arc.centreRe, &arc.centreIm, &arc.radius}) {
      if (!field->isNumber()) {
        region.undefinedReason = rowName("arc table", row) + " holds " + describeMissing(*field);
        return region;
      }
    }
    corners.push_back({arc.centreRe.value, arc.centreIm.value});
    // One radius serves for all corners, the largest in the table. A row with a smaller one then
    // shows up as a departure of the files' boundary.
    region.radius = std::max(region.radius, std::fabs(arc.radius.value));
  }
  if (corners.empty()) {
    region.undefinedReason = "the arc table has no row in use";
    return region;
  }
  return widenedHull(std::move(corners), region.radius);
}

WidenedHull widenedHull(std::vector<PlaneXY> corners, double radius) {
  WidenedHull region;
  region.radius = radius;
  // Infinite or NaN coordinates have no usable order or direction, so they are turned away before
  // the hull is computed.
  const bool finite =
      std::isfinite(radius) && std::all_of(corners.begin(), corners.end(), [](PlaneXY p) {
        return std::isfinite(p.re) && std::isfinite(p.im);
      });
  if (corners.empty() || !finite) {
    region.undefinedReason = "the region has no finite corners";
    return region;
  }
  region.hull = convexHull(corners);
  return region;
}

RegionOutline hullOutline(const WidenedHull& region) {
  RegionOutline outline;
  outline.undefinedReason = region.undefinedReason;
  if (!region.defined()) return outline;
  const std::vector<PlaneXY>& hull = region.hull;
  const double r = region.radius;
  // With one corner there is no side to take a normal from, so the region is the whole disc, drawn
  // as a full turn from angle 0.
  if (hull.size() == 1) {
    OutlinePiece circle;
    circle.kind = PieceKind::kArc;
    circle.centre = hull[0];
    circle.radius = r;
    circle.sweep = kTwoPi;
    circle.from = circle.to = onCircle(hull[0], r, 0.0);
    outline.pieces.push_back(circle);
    return outline;
  }
  // Each step shifts the side from a to b outward by r and then rounds corner b. For the unit
  // square with r = 0.1, the bottom side runs from (0, -0.1) to (1, -0.1), and a quarter turn
  // about (1, 0) leads to (1.1, 0). Indices wrap round, so two corners give two parallel sides
  // joined by half turns.
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const PlaneXY a = hull[i];
    const PlaneXY b = hull[(i + 1) % hull.size()];
    const PlaneXY c = hull[(i + 2) % hull.size()];
    const PlaneXY n = outwardNormal(a, b);
    const PlaneXY next = outwardNormal(b, c);
    OutlinePiece side;
    side.from = {a.re + r * n.re, a.im + r * n.im};
    side.to = {b.re + r * n.re, b.im + r * n.im};
    outline.pieces.push_back(side);
    // Without a radius the sides already meet in the corners, and no arc is needed.
    if (r <= 0) continue;
    OutlinePiece corner;
    corner.kind = PieceKind::kArc;
    corner.centre = b;
    corner.radius = r;
    corner.angleFrom = std::atan2(n.im, n.re);
    // angleAfter keeps the sweep positive when the normals lie on either side of the angle pi.
    corner.sweep = angleAfter(std::atan2(next.im, next.re), corner.angleFrom);
    corner.from = side.to;
    corner.to = {b.re + r * next.re, b.im + r * next.im};
    outline.pieces.push_back(corner);
  }
  return outline;
}

double boundaryDeparture(const RegionOutline& files, const WidenedHull& region) {
  // Here 0 also means that there was nothing to compare, so a caller must ask defined() before it
  // reads 0 as agreement.
  if (!files.defined() || !region.defined() || files.pieces.empty()) return 0.0;
  double departure = 0.0;
  // On the region's boundary the distance to the hull equals the radius. With a radius of 0.1, a
  // point 0.13 outside the hull departs by 0.03, and one 0.02 inside the hull by 0.12.
  for (const OutlinePiece& piece : files.pieces) {
    for (const PlaneXY& p : samplesOf(piece, kSamplesPerPiece)) {
      departure =
          std::max(departure, std::fabs(signedDistanceToHull(p, region.hull) - region.radius));
    }
  }
  // The opposite direction finds what the files leave out: a single correct side in the files
  // would pass the first loop with 0, though the rest of the boundary is missing.
  for (const OutlinePiece& piece : hullOutline(region).pieces) {
    for (const PlaneXY& p : samplesOf(piece, kSamplesPerPiece)) {
      double nearest = INFINITY;
      for (const OutlinePiece& other : files.pieces) {
        nearest = std::min(nearest, distanceToPiece(p, other));
      }
      departure = std::max(departure, nearest);
    }
  }
  return departure;
}

PathData outlinePath(const RegionOutline& outline, const PlaneMapping& mapping) {
  PathData path;
  if (outline.pieces.empty()) return path;
  path.moveTo(mapping(outline.pieces.front().from));
  for (const OutlinePiece& piece : outline.pieces) {
    if (piece.kind != PieceKind::kArc) {
      path.lineTo(mapping(piece.to));
      continue;
    }
    const double radius = std::fabs(piece.radius) * mapping.scale;
    // SVG leaves out an arc whose ends are the same point, and just below a full turn the ends
    // nearly coincide, hence the small margin.
    if (piece.sweep >= kTwoPi - 1e-3) {
      // A full turn: its two ends coincide, so it is drawn as two half turns.
      const double half = piece.counterClockwise ? piece.sweep / 2 : -piece.sweep / 2;
      const PlaneXY middle = onCircle(piece.centre, piece.radius, piece.angleFrom + half);
      path.arcTo(radius, false, piece.counterClockwise, mapping(middle));
      path.arcTo(radius, false, piece.counterClockwise, mapping(piece.to));
      continue;
    }
    // Two arcs of the same radius and direction can join the same ends; the second argument asks
    // for the larger one, as for a sweep of 4 radians.
    path.arcTo(radius, piece.sweep > std::numbers::pi, piece.counterClockwise, mapping(piece.to));
  }
  // Also draws the straight line back to the start where the last piece ends elsewhere.
  path.close();
  return path;
}

}  // namespace solbound::plot
