#include "enclosure/enclosureRegion.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/outwardRounding.hpp"
#include "region/polygonGeometry.hpp"
#include "region/twoSidedZonotope.hpp"
#include "region/widening.hpp"
#include "summary/computeRectangularBounds.hpp"
#include "summary/exactPolarBounds.hpp"

namespace solbound {
namespace {

constexpr double kUnitRoundoff = 0x1p-53;
// The corners' rounding to single precision: the generators, the vertex sums and the move onto
// the centre each within 2^-24 of |Re| + |Im| of what they round.
constexpr double kCornerRounding = 0x1p-22;
// The exact extent is worked out in double precision from the corners; a disc wider by this
// share of the region's reach covers its errors, so that the bounds rounded outward hold.
constexpr double kExtentMargin = 0x1p-40;

double sum1(ComplexD z) {
  return std::fabs(z.re) + std::fabs(z.im);
}

double sum1(Complex z) {
  return std::fabs(double(z.re)) + std::fabs(double(z.im));
}

Complex rounded(ComplexD z) {
  return {rnd(z.re), rnd(z.im)};
}

/// The zonotope of a piece, about the origin, its float generators' sum of |Re| + |Im|.
struct PieceCorners {
  Polygon corners;
  Complex centre;
  double reach = 0.0;  // sum |g|_1 + |centre|_1
  double radius = 0.0;
};

PieceCorners pieceCorners(const EnclosureShape& shape) {
  Complex generators[kRealSymbolCount]{};
  PieceCorners piece;
  piece.centre = rounded(shape.centre);
  double reach = sum1(piece.centre);
  for (int k = 0; k < kRealSymbolCount; ++k) {
    generators[k] = rounded(shape.generators[k]);
    reach += sum1(generators[k]);
  }
  piece.corners = sumSegmentsByAngle(generators);
  piece.reach = upward(reach);
  piece.radius =
      upward(shape.radius + 2.0 * kCornerRounding * piece.reach + kExtentMargin * piece.reach);
  return piece;
}

/// The zonotope's vertices counter-clockwise: sumSegmentsByAngle lists V(0), -V(0), V(1), -V(1),
/// ...; its boundary runs V(0) .. V(k - 1), then -V(0) .. -V(k - 1), each step twice a direction
/// in ascending angle. (An order by the vertices' angles could swap two of nearly one angle.)
Polygon inWalkOrder(const Polygon& sum) {
  if (sum.count < 2) return sum;
  Polygon walk;
  walk.count = sum.count;
  const int half = sum.count / 2;
  for (int m = 1; m <= half; ++m) {
    walk.vertex[m] = sum.vertex[2 * m - 1];
    walk.vertex[half + m] = sum.vertex[2 * m];
  }
  return walk;
}

RigorousBounds withoutEnclosure(EnclosureFailure failure, Complex resultValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Polygon unknown;
  unknown.count = kMaxCorners;
  for (int m = 1; m <= kMaxCorners; ++m) unknown.vertex[m] = {nan, nan};
  RigorousBounds b;
  b.region = widenByDisc(unknown, resultValue, nan);
  b.rectangular = {nan, nan, nan, nan};
  b.polar = {nan, nan, nan, nan};
  b.failure = failure;
  return b;
}

/// The corners of every piece moved onto its centre, their convex hull (or bounding rectangle).
Polygon unionOfPieces(const EnclosureShape* shapes, int pieceCount, double& radius) {
  // Twelve generators give at most 24 corners a piece.
  constexpr std::size_t kMaxPoints = std::size_t{kMaxEnclosurePieces} * kMaxCorners;
  Complex points[kMaxPoints]{};
  Complex hull[2 * kMaxPoints]{};
  std::size_t count = 0;
  radius = 0.0;
  for (int i = 0; i < pieceCount; ++i) {
    const PieceCorners piece = pieceCorners(shapes[i]);
    radius = std::max(radius, piece.radius);
    for (int m = 1; m <= piece.corners.count; ++m) {
      points[count++] = add(piece.centre, piece.corners.vertex[m]);
    }
  }
  const int n = convexHull(std::span(points, count), std::span(hull));
  Polygon polygon;
  if (n <= kMaxCorners) {
    polygon.count = n;
    for (int m = 1; m <= n; ++m) polygon.vertex[m] = hull[m - 1];
    return polygon;
  }
  float loRe = hull[0].re, hiRe = hull[0].re, loIm = hull[0].im, hiIm = hull[0].im;
  for (int m = 1; m < n; ++m) {
    loRe = std::min(loRe, hull[m].re);
    hiRe = std::max(hiRe, hull[m].re);
    loIm = std::min(loIm, hull[m].im);
    hiIm = std::max(hiIm, hull[m].im);
  }
  polygon.count = 4;
  polygon.vertex[1] = {loRe, loIm};
  polygon.vertex[2] = {hiRe, loIm};
  polygon.vertex[3] = {hiRe, hiIm};
  polygon.vertex[4] = {loRe, hiIm};
  return polygon;
}

}  // namespace

EnclosureShape enclosureShape(const TaylorForm& form) {
  EnclosureShape shape;
  shape.centre = form.centre;
  double disc = modulus(form.linear[kLoadSymbol]);
  double centreTerms = sum1(form.centre);
  for (int k = 0; k < kSymbolCount; ++k) {
    for (int l = k; l < kSymbolCount; ++l) {
      const ComplexD q = form.quadratic[symbolPair(k, l)];
      if (k == l && k < kRealSymbolCount) {
        shape.centre.re += q.re / 2.0;
        shape.centre.im += q.im / 2.0;
        centreTerms += sum1(q) / 2.0;
        disc += modulus(q) / 2.0;
      } else {
        disc += modulus(q);
      }
    }
  }
  for (int k = 0; k < kRealSymbolCount; ++k) shape.generators[k] = form.linear[k];
  // The centre's sum: twelve roundings per part.
  shape.radius = upward(disc + form.rest + 13.0 * kUnitRoundoff * centreTerms);
  return shape;
}

RigorousBounds rigorousBounds(const PointEnclosure& enclosure, Complex resultValue) {
  if (enclosure.pieceCount == 0) return withoutEnclosure(enclosure.failure, resultValue);
  RigorousBounds b;
  b.pieceCount = enclosure.pieceCount;
  for (int i = 0; i < b.pieceCount; ++i) b.shapes[i] = enclosureShape(enclosure.pieces[i]);
  double radius = 0.0;
  if (b.pieceCount == 1) {
    const PieceCorners piece = pieceCorners(b.shapes[0]);
    b.region = widenByDisc(inWalkOrder(piece.corners), piece.centre, roundUp(piece.radius));
  } else {
    const Polygon hull = unionOfPieces(b.shapes, b.pieceCount, radius);
    b.region = widenByDisc(hull, Complex{}, roundUp(radius));
  }
  b.region.resultValue = resultValue;
  if (!std::isfinite(b.region.discRadius))
    return withoutEnclosure(EnclosureFailure::kNotFinite, resultValue);
  b.rectangular =
      computeRectangularBounds(b.region.corners, b.region.discRadius, BoundRounding::kOutward);
  // The phase range is placed around the result value's phase; where the value is not a number
  // (open and short readings equal) around the first piece's centre, which lies in the region.
  PointRegion placed = b.region;
  if (!isFinite(resultValue)) placed.resultValue = rounded(b.shapes[0].centre);
  b.polar = exactPolarBounds(PolarBounds{}, placed);
  return b;
}

}  // namespace solbound
