#pragma once
// The phase range of a region in its two special cases: a boundary that runs through the origin
// (the half-plane on that line) and a range across the negative real axis (the two ends found
// among the sample angles of one boundary pass).

#include <optional>

#include "common/oneBased.hpp"

namespace solbound {

/// Lower and upper phase bound, radians.
struct PhaseRange {
  float lower = 0.0F;
  float upper = 0.0F;
};

/// Phase range of a region whose boundary runs through the origin along the direction
/// `neighbourAngle` (the angle of the boundary sample next to the origin): the half-plane of
/// width pi on that line that holds the result value, chosen by the quadrant of `resultPhase`
/// and the sign of `neighbourAngle`, placed on the side of `resultPhase`. No range (the bounds
/// found so far stand) for a result phase of exactly 0, +-pi/2 or -pi, and for a neighbour
/// angle of 0.
std::optional<PhaseRange> phaseRangeAtContact(float resultPhase, float neighbourAngle);

/// Room for the sample angles of one pass (at most 24 rows of 31 samples).
inline constexpr int kAngleListSize = 1000;
using AngleList = OneBased<float, kAngleListSize>;

/// `end`: the largest listed angle a with -pi < a < -pi/2; `start`: the smallest listed angle a
/// with pi/2 < a <= pi. Either is absent when no listed angle lies in its interval.
struct WrapExtremes {
  bool hasEnd = false;
  float end = 0.0F;
  bool hasStart = false;
  float start = 0.0F;
};

/// Looks at the angles 1..count of `angles`.
WrapExtremes findWrapExtremes(int count, const AngleList& angles);

}  // namespace solbound
