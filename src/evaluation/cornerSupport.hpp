#pragma once
// The support of a region's corners around its value: the farthest corner along a direction.

#include <span>

#include "common/complex.hpp"
#include "common/limits.hpp"
#include "evaluation/exactModel.hpp"

namespace solbound {

/// The corners of a region (counter-clockwise, each different from the one before it, the last
/// before the first) as offsets from the value in double precision, and the largest o . u over
/// those offsets o: the distance the corners reach along u.
class CornerSupport {
 public:
  /// `corners` and `offsets` (each corner less the value) in the same order, at most
  /// kMaxCorners of them.
  CornerSupport(std::span<const Complex> corners, std::span<const ExactComplex> offsets);

  /// The largest o . u, as alongEveryCorner takes it: where the corners are certainly convex,
  /// from corner `start` (0-based; best the one whose outward directions hold u) along the
  /// boundary both ways only as far as a corner may still come near the largest value.
  double along(ExactComplex u, int start) const;

  /// The largest o . u over every corner, in their order.
  double alongEveryCorner(ExactComplex u) const;

  /// Whether the corners are certainly convex: every turn to the left and one turn in all.
  bool convex() const { return convex_; }

 private:
  ExactComplex offset_[kMaxCorners] = {};
  int count_ = 0;
  double reach_ = 0.0;  // the largest |re| + |im| of an offset
  bool convex_ = false;
};

}  // namespace solbound
