#include "region/holdsOriginStrictly.hpp"

#include <algorithm>
#include <cmath>

namespace solbound {

bool holdsOriginStrictly(const Polygon& region) {
  const RegionPolygon& polygon = region.vertex;
  const int n = std::clamp(region.count, 0, kMaxPolygonVertices);
  for (int i = 1; i <= n; ++i) {
    if (!isFinite(polygon[i])) return false;
  }
  bool anyNonZero = false;
  for (int i = 1; i <= n; ++i) {
    const Complex v = polygon[i];
    if (v.re == 0.0F && v.im == 0.0F) continue;
    anyNonZero = true;
    // Whether some vertex lies on either side of the line through the origin and v. Each product
    // of two floats is exact in double, so the sign of the difference is exact. The answer does
    // not depend on the order in which the vertices are looked at, and no vertex can change it
    // once both sides are found: v's neighbours are looked at first (along the boundary of a
    // region away from the origin they mostly lie on both sides), then the others until both
    // sides are found.
    bool left = false;
    bool right = false;
    auto look = [&](int j) {
      const double side = cross(v, polygon[j]);  // of exact sign
      left = left || side > 0.0;
      right = right || side < 0.0;
    };
    look(i == 1 ? n : i - 1);
    look(i == n ? 1 : i + 1);
    for (int j = 1; j <= n && !(left && right); ++j) look(j);
    if (!left || !right) return false;
  }
  return anyNonZero;
}

}  // namespace solbound
