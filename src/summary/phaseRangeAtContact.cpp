#include "summary/phaseRangeAtContact.hpp"

#include "common/complex.hpp"
#include "common/limits.hpp"

namespace solbound {

void phaseRangeAtContact(float resultPhase, float neighbourAngle, float& lowerPhase,
                         float& upperPhase) {
  const float halfPi = rnd(double(kPi) * 0.5);
  const float twoPi = rnd(double(kPi) * 2.0);
  const float p = resultPhase;
  const double q = neighbourAngle;
  const bool below = neighbourAngle < 0.0F;
  const bool above = neighbourAngle > 0.0F;

  if (-kPi < p && p < -halfPi) {
    // Third quadrant: the range ends at or below the negative real axis, taken below -pi.
    if (below) {
      lowerPhase = rnd(q - kPi);
      upperPhase = neighbourAngle;
    } else if (above) {
      lowerPhase = rnd(q - twoPi);
      upperPhase = rnd(q - kPi);
    }
  } else if (halfPi < p && p <= kPi) {
    // Second quadrant or the negative real axis: the range is taken above pi.
    if (below) {
      lowerPhase = rnd(q + kPi);
      upperPhase = rnd(q + twoPi);
    } else if (above) {
      lowerPhase = neighbourAngle;
      upperPhase = rnd(q + kPi);
    }
  } else if ((-halfPi < p && p < 0.0F) || (0.0F < p && p < halfPi)) {
    // Right half-plane: the range stays within -pi..pi.
    if (below) {
      lowerPhase = neighbourAngle;
      upperPhase = rnd(q + kPi);
    } else if (above) {
      lowerPhase = rnd(q - kPi);
      upperPhase = neighbourAngle;
    }
  }
}

}  // namespace solbound
