#include "summary/phaseRange.hpp"

#include "common/complex.hpp"
#include "common/limits.hpp"

namespace solbound {

std::optional<PhaseRange> phaseRangeAtContact(float resultPhase, float neighbourAngle) {
  const float p = resultPhase;
  const double q = neighbourAngle;
  const bool below = neighbourAngle < 0.0F;
  const bool above = neighbourAngle > 0.0F;

  if (-kPi < p && p < -kHalfPi) {
    // Third quadrant: the range ends at or below the negative real axis, taken below -pi.
    if (below) {
      return PhaseRange{rnd(q - kPi), neighbourAngle};
    }
    if (above) {
      return PhaseRange{rnd(q - kTwoPi), rnd(q - kPi)};
    }
  } else if (kHalfPi < p && p <= kPi) {
    // Second quadrant or the negative real axis: the range is taken above pi.
    if (below) {
      return PhaseRange{rnd(q + kPi), rnd(q + kTwoPi)};
    }
    if (above) {
      return PhaseRange{neighbourAngle, rnd(q + kPi)};
    }
  } else if ((-kHalfPi < p && p < 0.0F) || (0.0F < p && p < kHalfPi)) {
    // Right half-plane: the range stays within -pi..pi.
    if (below) {
      return PhaseRange{neighbourAngle, rnd(q + kPi)};
    }
    if (above) {
      return PhaseRange{rnd(q - kPi), neighbourAngle};
    }
  }
  return std::nullopt;
}

WrapExtremes findWrapExtremes(int count, const AngleList& angles) {
  WrapExtremes found;
  for (int i = 1; i <= count; ++i) {
    const float a = angles[i];
    if (-kPi < a && a < -kHalfPi && (!found.hasEnd || a > found.end)) {
      found.hasEnd = true;
      found.end = a;
    }
    if (kHalfPi < a && a <= kPi && (!found.hasStart || a < found.start)) {
      found.hasStart = true;
      found.start = a;
    }
  }
  return found;
}

}  // namespace solbound
