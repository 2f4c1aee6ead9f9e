#include "region/widening.hpp"

#include <algorithm>
#include <cmath>

#include "common/arctangent.hpp"

namespace solbound {
namespace {

using CornerNormals = OneBased<Complex, kMaxCorners>;

bool coincide(Complex a, Complex b) {
  return a.re == b.re && a.im == b.im;
}

// The unit normal on the right-hand side of the direction from a to b: outward for a
// counter-clockwise boundary.
Complex outwardNormal(Complex a, Complex b) {
  const float dx = rnd(double(b.re) - a.re);
  const float dy = rnd(double(b.im) - a.im);
  float nx = 0.0F;
  float ny = 1.0F;
  if (dy != 0.0F) {
    const float t = rnd(-(double(dx) / dy));
    const double root = std::sqrt(double(t) * t + 1.0);
    nx = rnd(1.0 / root);
    ny = rnd(t / root);
  }
  const float z = rnd(double(dy) * nx - double(dx) * ny);
  return z >= 0.0F ? Complex{nx, ny} : Complex{-nx, -ny};
}

Complex moveBy(Complex corner, Complex direction, float r) {
  return {rnd(double(direction.re) * r + corner.re), rnd(double(direction.im) * r + corner.im)};
}

/// The outward normal of every edge m (corner m to corner m + 1) of the k shifted corners.
struct EdgeNormals {
  CornerNormals normal{};
  bool any = false;         // some edge has a direction of its own
  int zeroLengthEdges = 0;  // edges whose shifted corners coincide
};

// Moving a small region onto a large value can make two corners equal; such an edge still has
// the direction of its corners before the move. An edge that has none even there repeats a
// vertex and takes the normal of the nearest edge before it.
EdgeNormals edgeNormals(const RegionPolygon& unmoved, const RegionPolygon& corner, int k) {
  EdgeNormals normals;
  OneBased<bool, kMaxCorners> hasNormal{};
  for (int m = 1; m <= k; ++m) {
    const Complex a = corner[m];
    const Complex b = corner[m + 1];
    if (coincide(a, b)) {
      ++normals.zeroLengthEdges;
      if (coincide(unmoved[m], unmoved[m + 1])) continue;
      normals.normal[m] = outwardNormal(unmoved[m], unmoved[m + 1]);
    } else {
      normals.normal[m] = outwardNormal(a, b);
    }
    hasNormal[m] = true;
    normals.any = true;
  }
  for (int m = 1; m <= k; ++m) {
    if (hasNormal[m]) continue;
    if (!normals.any) {
      normals.normal[m] = Complex{0.0F, -1.0F};  // every corner is the same point
      continue;
    }
    int j = m;
    do {
      j = j == 1 ? k : j - 1;
    } while (!hasNormal[j]);
    normals.normal[m] = normals.normal[j];
  }
  return normals;
}

/// Edge m moved outward by r: widened vertices 2m - 1 and 2m.
RegionPolygon widenedVertices(const RegionPolygon& corner, const CornerNormals& normal, int k,
                              float r) {
  RegionPolygon widened{};
  for (int m = 1; m <= k; ++m) {
    widened[2 * m - 1] = moveBy(corner[m], normal[m], r);
    widened[2 * m] = moveBy(corner[m + 1], normal[m], r);
  }
  return widened;
}

// The arc from the smaller to the larger normal angle, or counter-clockwise across the negative
// real axis; a corner of a convex boundary turns by less than pi, so a wider range is turned the
// other way round as well.
void setArcRange(float alpha, float beta, CornerArc& arc) {
  const float lo = alpha > beta ? beta : alpha;
  const float hi = alpha > beta ? alpha : beta;
  const bool acrossNegativeRealAxis = kHalfPi <= hi && hi <= kPi && -kPi < lo && lo <= -kHalfPi;
  if (acrossNegativeRealAxis || double(hi) - lo > kPi) {
    arc.startAngle = hi;
    arc.endAngle = rnd(double(lo) + kTwoPi);
  } else {
    arc.startAngle = lo;
    arc.endAngle = hi;
  }
}

/// The arc of every corner, between the widened vertices of its incoming and outgoing edges;
/// every row carries the radius.
CornerArcTable cornerArcs(const RegionPolygon& corner, const RegionPolygon& widened,
                          const EdgeNormals& normals, int k, float r) {
  // Offsets of the widened vertices from the corners they belong to.
  RegionPolygon offset{};
  if (k >= 1) {
    offset[1] = subtract(widened[1], corner[1]);
    for (int m = 2; m <= k; ++m) {
      offset[2 * m - 2] = subtract(widened[2 * m - 2], corner[m]);
      offset[2 * m - 1] = subtract(widened[2 * m - 1], corner[m]);
    }
    offset[2 * k] = subtract(widened[2 * k], corner[1]);
  }

  CornerArcTable arcs{};
  for (int m = 1; m <= kMaxCorners; ++m) arcs[m].radius = r;
  for (int m = 1; m <= k; ++m) {
    const int incoming = m == 1 ? 2 * k : 2 * m - 2;
    const int outgoing = 2 * m - 1;
    CornerArc& arc = arcs[m];
    arc.startVertex = static_cast<float>(incoming);
    arc.endVertex = static_cast<float>(outgoing);
    arc.centreRe = corner[m].re;
    arc.centreIm = corner[m].im;
    // Corner 1 lists the normal of its outgoing edge first, every other corner its incoming one.
    const int first = m == 1 ? outgoing : incoming;
    const int second = m == 1 ? incoming : outgoing;
    setArcRange(arctangent(offset[first].im, offset[first].re),
                arctangent(offset[second].im, offset[second].re), arc);
  }
  if (k >= 1 && !normals.any) {
    // A single point: its disc is the whole circle around it.
    arcs[1].startAngle = -kHalfPi;
    arcs[1].endAngle = rnd(double(-kHalfPi) + kTwoPi);
  } else if (k == 2) {
    // A segment: each end is rounded by the half circle facing away from the other end, from
    // the normal of the edge arriving there.
    for (int m = 1; m <= 2; ++m) {
      const Complex arriving = normals.normal[m == 1 ? 2 : 1];
      arcs[m].startAngle = arctangent(arriving.im, arriving.re);
      arcs[m].endAngle = rnd(double(arcs[m].startAngle) + kPi);
    }
  }
  return arcs;
}

}  // namespace

PointRegion widenByDisc(const Polygon& ordered, Complex resultValue, float discRadius) {
  const int k = std::clamp(ordered.count, 0, kMaxCorners);
  PointRegion region;
  region.resultValue = resultValue;
  region.discRadius = discRadius;

  // The corners moved onto the result value, each closed by a copy of its first.
  RegionPolygon unmoved{};
  RegionPolygon& corner = region.corners.vertex;
  for (int m = 1; m <= k; ++m) {
    unmoved[m] = ordered.vertex[m];
    corner[m] = add(resultValue, ordered.vertex[m]);
  }
  if (k >= 1) {
    unmoved[k + 1] = unmoved[1];
    corner[k + 1] = add(resultValue, unmoved[1]);
  }
  region.corners.count = k;
  region.size = regionSize(k, corner, discRadius);

  const EdgeNormals normals = edgeNormals(unmoved, corner, k);
  region.zeroLengthEdges = normals.zeroLengthEdges;
  region.widened.vertex = widenedVertices(corner, normals.normal, k, discRadius);
  region.widened.count = 2 * k;
  region.arcs = cornerArcs(corner, region.widened.vertex, normals, k, discRadius);
  for (int i = 1; i <= k; ++i) region.edges[i] = Edge{2 * i - 1, 2 * i};
  for (int i = 1; i <= 2 * k; ++i) {
    Complex& v = region.widened.vertex[i];
    if (std::fabs(v.re) < kSnapTolerance && std::fabs(v.im) < kSnapTolerance) v = Complex{};
  }
  return region;
}

}  // namespace solbound
