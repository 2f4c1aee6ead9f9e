/*
 * Walks the edge and arc tables in boundary order and turns the rows in use into one chain of
 * pieces, then measures that chain or converts it to path data. The builder remembers where the
 * chain last ended, so a new piece can be compared with that end, turned round if it is an arc,
 * and preceded by a connector where there is a gap. The first problem found in a row in use is
 * kept as the reason, and the outline then comes out with no pieces. The box and path functions
 * work from the finished pieces alone and need no table.
 */
#include "plot/regionOutline.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace solbound::plot {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double distance(PlaneXY a, PlaneXY b) {
  return std::hypot(a.re - b.re, a.im - b.im);
}

PlaneXY onCircle(PlaneXY centre, double radius, double angle) {
  return {centre.re + radius * std::cos(angle), centre.im + radius * std::sin(angle)};
}

bool isZero(const Field& field) {
  return field.isNumber() && field.value == 0.0;
}

/// A table row is unused when both its vertex numbers are 0.
bool unused(const Field& first, const Field& second) {
  return isZero(first) && isZero(second);
}

std::string rowName(const char* table, std::size_t row) {
  return std::string(table) + " row " + std::to_string(row);
}

// An arc row after its checks: all fields are numbers and the sweep is already normalised, so
// append can calculate with it directly.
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

// Holds references to both tables, so it must not outlive them. It serves for one build() call,
// because pieces, reason and current end accumulate in its members.
class OutlineBuilder {
 public:
  // The scale has to be complete before the first piece is appended, since meetTolerance() reads
  // it. Vertices and arc centres count here even if no row in use refers to them.
  OutlineBuilder(const RegionFile& region, const ArcTable& arcs) : region_(region), arcs_(arcs) {
    for (const PlanePoint& point : region.vertices) {
      includeInScale(point.re);
      includeInScale(point.im);
    }
    for (const ArcRow& arc : arcs) {
      includeInScale(arc.centreRe);
      includeInScale(arc.centreIm);
    }
  }

  // With 24 rows the loop adds edge 1, arc 2, edge 2, arc 3 and so on up to edge 24. Arc 1 closes
  // the round and is therefore added after the loop.
  RegionOutline build() {
    for (std::size_t row = 1; row <= kTableRows; ++row) {
      addEdge(row);
      if (row < kTableRows) addArc(row + 1);
    }
    addArc(1);
    if (outline_.defined() && outline_.pieces.empty()) {
      outline_.undefinedReason = "the edge and arc tables have no row in use";
    }
    // Pieces gathered before the problem appeared are dropped, so an outline is either complete or
    // empty with a reason, and no partial boundary gets drawn.
    if (!outline_.defined()) outline_.pieces.clear();
    return outline_;
  }

 private:
  // Keeps the first reason; later problems do not overwrite it.
  void undefined(const std::string& reason) {
    if (outline_.defined()) outline_.undefinedReason = reason;
  }

  std::optional<PlaneXY> vertex(const Field& number, std::size_t row) {
    if (!number.isNumber()) {
      undefined(rowName("edge table", row) + " has no vertex number (" + number.text + ")");
      return std::nullopt;
    }
    // Rows with both numbers 0 were skipped before this call, so a 0 here belongs to a row that is
    // half filled. The check also keeps the subtraction below from wrapping round.
    if (number.value < 1) {
      undefined(rowName("edge table", row) + " names vertex 0");
      return std::nullopt;
    }
    // Vertex numbers count from 1, so number 3 reads element 2.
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

  void addArc(std::size_t row) {
    const ArcRow& arc = arcs_[row - 1];
    if (unused(arc.startVertex, arc.endVertex)) return;
    // One missing field is enough to make the region undefined, and the loop stops at the first
    // one. The arithmetic below relies on all seven being numbers.
    for (const Field* field : {&arc.startVertex, &arc.endVertex, &arc.centreRe, &arc.centreIm,
                               &arc.radius, &arc.startAngle, &arc.endAngle}) {
      if (!field->isNumber()) {
        undefined(rowName("arc table", row) + " holds " + describeMissing(*field));
        return;
      }
    }
    double sweep = arc.endAngle.value - arc.startAngle.value;
    // A range that passes angle 0 has an end smaller than its start: from 6.0 to 0.5 the
    // difference is -5.5, which becomes about 0.783. Equal angles skip this and stay at a sweep of
    // 0.
    if (sweep < 0.0) sweep = std::fmod(sweep, kTwoPi) + kTwoPi;  // ranges run counter-clockwise
    // A range longer than one turn is cut to a full circle, for example 0 to 7 gives 2 pi.
    sweep = std::min(sweep, kTwoPi);
    const PlaneXY centre{arc.centreRe.value, arc.centreIm.value};
    append(TableArc{row, centre, arc.radius.value, arc.startAngle.value, sweep});
  }

  void includeInScale(const Field& field) {
    // Fields without a number are passed over, so they cannot spoil the tolerance.
    if (field.isNumber()) scale_ = std::max(scale_, std::fabs(field.value));
  }

  /// Two ends closer than this meet: the files round every number to 7 decimals and the run
  /// computes in single precision, so ends that belong together differ by a few units of either.
  double meetTolerance() const { return 2e-6 * (1.0 + scale_); }

  // Adds a straight connector from the current end to the next start if they lie further apart
  // than the tolerance. The first piece has nothing before it and gets none.
  void joinTo(PlaneXY start) {
    if (!current_ || distance(*current_, start) <= meetTolerance()) return;
    OutlinePiece connector;
    connector.kind = PieceKind::kConnector;
    connector.from = *current_;
    connector.to = start;
    outline_.pieces.push_back(connector);
  }

  void append(const TableEdge& edge) {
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
    // The direction is chosen before joinTo runs, because it decides which end of the arc the
    // connector has to reach.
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
    piece.from = piece.counterClockwise ? start : end;
    piece.to = piece.counterClockwise ? end : start;
    // Followed backwards, the arc starts at its end angle; the sweep stays positive and
    // counterClockwise carries the direction.
    piece.angleFrom = piece.counterClockwise ? arc.startAngle : endAngle;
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

// Connectors counted here lie between consecutive pieces. A gap from the last piece back to the
// first has no piece and is bridged by closing the path.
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
    // Brings both directions to a rising range: a clockwise arc from 3.5 with sweep 3 covers 0.5
    // to 3.5. The loop then includes k = 1 and k = 2 (1.571 and 3.142) and stops at k = 3 (4.712).
    const double lo = piece.counterClockwise ? piece.angleFrom : piece.angleFrom - piece.sweep;
    const double hi = lo + piece.sweep;
    for (double k = std::ceil(lo / quarter); k * quarter <= hi; k += 1.0) {
      box.include(onCircle(piece.centre, piece.radius, k * quarter));
    }
  }
  return box;
}

PathData outlinePath(const RegionOutline& outline, const PlaneMapping& mapping) {
  PathData path;
  if (outline.pieces.empty()) return path;
  // Only the first start is written. Later pieces are drawn from the previous end, which also
  // absorbs gaps within the tolerance.
  path.moveTo(mapping(outline.pieces.front().from));
  for (const OutlinePiece& piece : outline.pieces) {
    if (piece.kind != PieceKind::kArc) {
      path.lineTo(mapping(piece.to));
      continue;
    }
    // A negative stored radius puts the ends on the opposite side of the same circle, already
    // allowed for in from and to, so the path needs just the magnitude.
    const double radius = std::fabs(piece.radius) * mapping.scale;
    // SVG leaves out an arc whose two ends are equal, so a nearly full turn drawn as one arc could
    // vanish.
    if (piece.sweep >= kTwoPi - 1e-3) {
      // A full turn: its two ends coincide, so it is drawn as two half turns.
      const double half = piece.counterClockwise ? piece.sweep / 2 : -piece.sweep / 2;
      const PlaneXY middle = onCircle(piece.centre, piece.radius, piece.angleFrom + half);
      path.arcTo(radius, false, piece.counterClockwise, mapping(middle));
      path.arcTo(radius, false, piece.counterClockwise, mapping(piece.to));
      continue;
    }
    // Two arcs of the same radius and direction choice join the ends; the flag picks the longer
    // one once the sweep exceeds half a turn.
    path.arcTo(radius, piece.sweep > std::numbers::pi, piece.counterClockwise, mapping(piece.to));
  }
  path.close();
  return path;
}

}  // namespace solbound::plot
