#include "region/polygonGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/complex.hpp"

namespace solbound {

namespace {

/// a + b = sum + error exactly (Knuth's two-sum; needs round-to-nearest and no fused operations).
void twoSum(double a, double b, double& sum, double& error) {
  sum = a + b;
  const double bVirtual = sum - a;
  const double aVirtual = sum - bVirtual;
  error = (a - aVirtual) + (b - bVirtual);
}

/// The sign of twice the signed area of the triangle o, a, b: positive for a counter-clockwise
/// turn. Exact for any float coordinates: the area expands into six products of two floats,
/// each exact in double, whose sum is kept as a sum of non-overlapping parts. A rounded
/// difference of coordinates would decide the turn wrongly for points of very different size
/// (a corner near the origin next to one far out), and drop corners that belong to the hull.
double turn(Complex o, Complex a, Complex b) {
  const double products[6] = {double(a.re) * b.im,    -(double(a.re) * o.im),
                              -(double(o.re) * b.im), -(double(a.im) * b.re),
                              double(a.im) * o.re,    double(o.im) * b.re};
  double parts[6] = {};
  int count = 0;
  for (const double product : products) {
    double carry = product;
    int kept = 0;
    for (int k = 0; k < count; ++k) {
      double error = 0.0;
      twoSum(carry, parts[k], carry, error);
      if (error != 0.0) parts[kept++] = error;
    }
    parts[kept++] = carry;
    count = kept;
  }
  // The parts do not overlap and grow in magnitude: the last non-zero one has the sum's sign.
  for (int k = count - 1; k >= 0; --k) {
    if (parts[k] != 0.0) return parts[k];
  }
  return 0.0;
}

}  // namespace

int convexHull(std::span<Complex> points, std::span<Complex> hull) {
  std::sort(points.begin(), points.end(),
            [](Complex u, Complex v) { return u.re < v.re || (u.re == v.re && u.im < v.im); });
  const auto last = std::unique(points.begin(), points.end());
  const std::size_t n = static_cast<std::size_t>(last - points.begin());
  if (n <= 1) {
    if (n == 1) hull[0] = points[0];
    return static_cast<int>(n);
  }
  // Lower chain left to right, then upper chain right to left (monotone chain); a point that
  // makes no strict left turn is dropped.
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0.0) --k;
    hull[k++] = points[i];
  }
  const std::size_t lower = k + 1;
  for (std::size_t i = n - 1; i > 0; --i) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0) --k;
    hull[k++] = points[i - 1];
  }
  return static_cast<int>(k - 1);  // the last point repeats the first
}

LineThroughOrigin::LineThroughOrigin(float dx, float dy) {
  imaginaryAxis_ = dx == 0.0F;  // for +0 and -0 alike
  if (imaginaryAxis_) return;
  slope_ = double(dy) / dx;
  const float q = rnd(slope_ * slope_);
  root_ = std::sqrt(double(q) + 1.0);
}

float LineThroughOrigin::distance(float x, float y) const {
  if (imaginaryAxis_) return std::fabs(x);
  return rnd(std::fabs(y - slope_ * x) / root_);
}

float distanceFromLine(float x, float y, float dx, float dy) {
  return LineThroughOrigin(dx, dy).distance(x, y);
}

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
