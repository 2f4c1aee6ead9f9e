/*
 * Scans one pass's angles once, keeping from each quadrant beside the negative real axis the angle
 * farthest from that axis.
 */
#include "summary/findWrapExtremes.hpp"

#include "common/limits.hpp"

namespace solbound {

WrapExtremes findWrapExtremes(int count, const AngleList& angles) {
  WrapExtremes found;
  for (int i = 1; i <= count; ++i) {
    const float a = angles[i];
    // Without hasEnd the initial 0 would beat every negative angle; -3.0 then -2.0 leaves end at
    // -2.0.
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
