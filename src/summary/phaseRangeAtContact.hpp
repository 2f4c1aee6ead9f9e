#pragma once

namespace solbound {

/// Phase range of a region whose boundary runs through the origin along the direction
/// `neighbourAngle` (the angle of the boundary sample next to the origin): the half-plane of
/// width pi on that line that holds the result value, chosen by the quadrant of `resultPhase`
/// and the sign of `neighbourAngle`, placed on the side of `resultPhase`. For a result phase of
/// exactly 0, +-pi/2 or -pi, and for a neighbour angle of 0, both bounds are left unchanged.
void phaseRangeAtContact(float resultPhase, float neighbourAngle, float& lowerPhase,
                         float& upperPhase);

}  // namespace solbound
