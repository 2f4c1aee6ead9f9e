#include "region/sumSegmentsByAngle.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace solbound {
namespace {

constexpr std::size_t kMaxDirections = kMaxPolygonVertices / 2;

struct Direction {
  Complex representative;  // one of the merged vectors, in the upper half-plane
  double re = 0.0;         // sum of the merged vectors
  double im = 0.0;
};

Complex intoUpperHalfPlane(Complex g) {
  const bool lower = g.im < 0.0F || (g.im == 0.0F && g.re < 0.0F);
  return lower ? negate(g) : g;
}

}  // namespace

Polygon sumSegmentsByAngle(std::span<const Complex> segments) {
  Polygon sum;
  RegionPolygon& polygon = sum.vertex;
  std::array<Direction, kMaxDirections> directions{};
  std::size_t k = 0;
  for (std::size_t i = 0; i < segments.size() && i < kMaxDirections; ++i) {
    const Complex g = segments[i];
    if (g.re == 0.0F && g.im == 0.0F) continue;
    const Complex up = intoUpperHalfPlane(g);
    // Insertion by angle; within the upper half-plane a smaller angle means a positive cross
    // product, and a zero cross product means the same direction.
    std::size_t at = 0;
    while (at < k && cross(directions[at].representative, up) > 0.0) ++at;
    if (at < k && cross(directions[at].representative, up) == 0.0) {
      directions[at].re += up.re;
      directions[at].im += up.im;
      continue;
    }
    for (std::size_t j = k; j > at; --j) directions[j] = directions[j - 1];
    directions[at] = Direction{up, double(up.re), double(up.im)};
    ++k;
  }

  if (k == 0) {
    sum.count = 1;  // the single vertex 0 + 0j
    return sum;
  }
  // A direction too short to move a vertex in single precision gives no vertex of its own.
  int m = 0;
  Complex first{};
  for (std::size_t j = 0; j < k; ++j) {
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = 0; i < k; ++i) {
      const double sign = i < j ? 1.0 : -1.0;
      re += sign * directions[i].re;
      im += sign * directions[i].im;
    }
    const Complex vertex{rnd(re), rnd(im)};
    if (m > 0 && (vertex == polygon[2 * m - 1] || vertex == negate(first))) continue;
    if (m == 0) first = vertex;
    ++m;
    polygon[2 * m - 1] = vertex;
    polygon[2 * m] = negate(vertex);
  }
  sum.count = 2 * m;
  return sum;
}

}  // namespace solbound
