#include "region/convexHull.hpp"

#include <algorithm>
#include <cstddef>

namespace solbound {
namespace {

// Twice the signed area of the triangle o, a, b: positive for a counter-clockwise turn.
double turn(Complex o, Complex a, Complex b) {
  return (double(a.re) - o.re) * (double(b.im) - o.im) -
         (double(a.im) - o.im) * (double(b.re) - o.re);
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

}  // namespace solbound
