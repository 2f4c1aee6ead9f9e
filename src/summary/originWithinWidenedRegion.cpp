#include "summary/originWithinWidenedRegion.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/limits.hpp"

namespace solbound {

bool originWithinWidenedRegion(int cornerCount, const RegionPolygon& corners, float discRadius) {
  const int count = std::clamp(cornerCount, 0, kMaxCorners);
  if (count == 0) return false;

  // The origin is inside a counter-clockwise polygon when it lies on the left of (or on) every
  // edge and strictly on the left of at least one; the second condition keeps a polygon whose
  // corners all lie on one line from holding points of that line beyond its ends.
  bool leftOfAll = count >= 3;
  bool strictlyLeftOfOne = false;
  double nearestSquared = std::numeric_limits<double>::infinity();
  for (int m = 1; m <= count; ++m) {
    const Complex a = corners[m];
    const Complex b = corners[m % count + 1];
    const double ax = a.re;
    const double ay = a.im;
    const double ex = double(b.re) - a.re;
    const double ey = double(b.im) - a.im;

    const double side = ey * ax - ex * ay;  // (b - a) x (origin - a)
    if (!(side >= 0.0)) leftOfAll = false;
    if (side > 0.0) strictlyLeftOfOne = true;

    // Nearest point of the edge to the origin, its parameter clamped to the edge.
    const double lengthSquared = ex * ex + ey * ey;
    double s = 0.0;
    if (lengthSquared > 0.0) s = std::clamp(-(ax * ex + ay * ey) / lengthSquared, 0.0, 1.0);
    const double px = ax + s * ex;
    const double py = ay + s * ey;
    nearestSquared = std::min(nearestSquared, px * px + py * py);
  }
  const double distance = (leftOfAll && strictlyLeftOfOne) ? 0.0 : std::sqrt(nearestSquared);
  return distance <= discRadius;
}

}  // namespace solbound
