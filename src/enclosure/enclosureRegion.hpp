#pragma once
// The region and the bounds of a point's enclosure of the exact model.
//
// A form's values over the box lie in its linear part's zonotope (the sum of the segments
// [-a_k, a_k] of the real symbols) moved onto the centre plus half of every real symbol's
// square term (x^2 lies in [0, 1], so q x^2 lies within |q|/2 of q/2), widened by a disc: the
// load symbol's terms (|a|, |q| of its square and of its products), every other product
// x_k x_l (within |q_kl|), the rest, and the rounding of the corners to single precision. The
// region is that zonotope and disc as the region files describe a region (corners, widened
// polygon, arcs, edges); a box split into pieces gives the convex hull of the pieces' corners
// (their bounding rectangle where the hull has more corners than a region holds) widened by
// the largest disc. Its bounds are formed as --exact-bounds forms them, rounded outward.

#include "common/bounds.hpp"
#include "common/complex.hpp"
#include "enclosure/pointEnclosure.hpp"
#include "region/pointRegion.hpp"

namespace solbound {

/// The rigorous region of one piece: centre, the real symbols' generators and the disc radius,
/// in double precision before the rounding of the region.
struct EnclosureShape {
  ComplexD centre;
  ComplexD generators[kRealSymbolCount]{};
  double radius = 0.0;
};
EnclosureShape enclosureShape(const TaylorForm& form);

struct RigorousBounds {
  EnclosureShape shapes[kMaxEnclosurePieces];  // of the pieces 0..pieceCount - 1
  int pieceCount = 0;                          // 0 without an enclosure
  PointRegion region;                          // its result value is the one given
  RectangularBounds rectangular;
  PolarBounds polar;
  EnclosureFailure failure = EnclosureFailure::kNone;
};

/// The region and bounds of `enclosure`, or NaN bounds and a region of NaN corners where it has
/// none.
RigorousBounds rigorousBounds(const PointEnclosure& enclosure, Complex resultValue);

}  // namespace solbound
