#pragma once
#include <optional>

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

}  // namespace solbound
