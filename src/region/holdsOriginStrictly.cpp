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
    bool left = false;
    bool right = false;
    for (int j = 1; j <= n; ++j) {
      const double side = cross(v, polygon[j]);  // of exact sign
      left = left || side > 0.0;
      right = right || side < 0.0;
    }
    if (!left || !right) return false;
  }
  return anyNonZero;
}

}  // namespace solbound
