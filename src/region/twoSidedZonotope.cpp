#include "region/twoSidedZonotope.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "common/arctangent.hpp"
#include "common/limits.hpp"
#include "region/polygonGeometry.hpp"

namespace solbound {

namespace {

// Ten contributions of two vertices each: the size of the region in the normal case, and the
// most that the one-sided contributions and the widening leave room for.
constexpr int kSegmentRegionVertices = 20;

// Starts from the parallelogram of a and b and adds the other segments one at a time. Returns
// false when that would carry the count past the limit.
bool addOneAtATime(const std::array<Complex, Contributions::kTwoSided>& segments,
                   RegionPolygon& polygon, int& count) {
  VertexAngles angles{};
  const Complex a = segments[0];
  const Complex b = segments[1];
  const Complex c = add(a, b);
  const Complex e = subtract(a, b);
  polygon[1] = c;
  polygon[2] = negate(c);
  polygon[3] = e;
  polygon[4] = negate(e);
  count = 4;
  for (int i = 1; i <= count; ++i) angles[i] = arctangent(polygon[i].im, polygon[i].re);
  for (std::size_t entry = 2; entry < segments.size(); ++entry) {
    if (!addSymmetricSegment(segments[entry], kSegmentRegionVertices, polygon, angles, count)) {
      return false;
    }
  }
  return true;
}

}  // namespace

Polygon buildSegmentRegion(const std::array<Complex, Contributions::kTwoSided>& segments) {
  Polygon region;
  RegionPolygon& polygon = region.vertex;
  int& count = region.count;
  for (const Complex& s : segments) {
    if (!isFinite(s)) {
      // No region can be formed; keep the normal size so that the later steps see a full set.
      const Complex unknown{std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::quiet_NaN()};
      for (int m = 1; m <= kSegmentRegionVertices / 2; ++m) {
        polygon[2 * m - 1] = unknown;
        polygon[2 * m] = negate(unknown);
      }
      count = kSegmentRegionVertices;
      return region;
    }
  }

  // One at a time from a parallelogram of non-zero area; zero contributions there repeat
  // vertices, which is kept as long as the count stays within the limit.
  if (cross(segments[0], segments[1]) != 0.0 && addOneAtATime(segments, polygon, count)) {
    return region;
  }

  // A flat start loses part of the region, and repeated zero contributions grow the count past
  // the limit: build the same sum from the segment directions instead.
  return sumSegmentsByAngle(segments);
}

bool addSymmetricSegment(Complex s, int maxCount, RegionPolygon& polygon, VertexAngles& angles,
                         int& count) {
  constexpr int kMaxChain = kMaxPolygonVertices / 2;
  OneBased<float, kMaxPolygonVertices> distance{};
  OneBased<int, kMaxPolygonVertices> chain{};
  OneBased<Complex, kMaxChain> moved{};
  const int limit = std::min(maxCount, kMaxPolygonVertices);
  const int previousCount = std::clamp(count, 0, kMaxPolygonVertices);
  if (previousCount < 2) return false;

  // The extreme pair: where the chain facing +s meets the chain facing -s; the first vertex of
  // each pair is looked at.
  const LineThroughOrigin line(s.re, s.im);
  for (int i = 1; i + 1 <= previousCount; i += 2)
    distance[i] = line.distance(polygon[i].re, polygon[i].im);
  float best = 0.0F;
  int e = 1;
  for (int i = 1; i + 1 <= previousCount; i += 2) {
    if (distance[i] > best) {
      best = distance[i];
      e = i;
    }
  }
  const float lo = angles[e] < angles[e + 1] ? angles[e] : angles[e + 1];
  const float hi = angles[e] > angles[e + 1] ? angles[e] : angles[e + 1];

  int n = 0;
  bool extremeListed = false;
  bool partnerListed = false;
  for (int i = 1; i <= previousCount; ++i) {
    if (lo <= angles[i] && angles[i] <= hi) {
      if (2 * (n + 1) > limit) return false;
      chain[++n] = i;
      extremeListed = extremeListed || i == e;
      partnerListed = partnerListed || i == e + 1;
    }
  }
  if (!extremeListed || !partnerListed) return false;

  const float theta = arctangent(s.im, s.re);
  const bool facesPlus = lo < theta && theta < hi;
  for (int m = 1; m <= n; ++m) {
    const Complex vertex = polygon[chain[m]];
    moved[m] = facesPlus ? add(vertex, s) : subtract(vertex, s);
  }
  for (int m = 1; m <= n; ++m) {
    polygon[2 * m - 1] = moved[m];
    polygon[2 * m] = negate(moved[m]);
  }
  for (int i = 2 * n + 1; i <= previousCount; ++i) polygon[i] = Complex{};
  count = 2 * n;
  for (int i = 1; i <= count; ++i) angles[i] = arctangent(polygon[i].im, polygon[i].re);
  return true;
}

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

/// The directions of the non-zero segments, turned into the upper half-plane, in ascending angle;
/// parallel segments merged into one direction. Returns their number.
std::size_t sortedDirections(std::span<const Complex> segments,
                             std::array<Direction, kMaxDirections>& directions) {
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
  return k;
}

}  // namespace

Polygon sumSegmentsByAngle(std::span<const Complex> segments) {
  Polygon sum;
  RegionPolygon& polygon = sum.vertex;
  std::array<Direction, kMaxDirections> directions{};
  const std::size_t k = sortedDirections(segments, directions);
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
