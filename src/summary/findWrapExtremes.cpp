#include "summary/findWrapExtremes.hpp"

#include "common/complex.hpp"
#include "common/limits.hpp"

namespace solbound {

WrapExtremes findWrapExtremes(int count, const AngleList& angles) {
  const float halfPi = rnd(double(kPi) * 0.5);
  WrapExtremes found;
  for (int i = 1; i <= count; ++i) {
    const float a = angles[i];
    if (-kPi < a && a < -halfPi && (!found.hasEnd || a > found.end)) {
      found.hasEnd = true;
      found.end = a;
    }
    if (halfPi < a && a <= kPi && (!found.hasStart || a < found.start)) {
      found.hasStart = true;
      found.start = a;
    }
  }
  return found;
}

}  // namespace solbound
