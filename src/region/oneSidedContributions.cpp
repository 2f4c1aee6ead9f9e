#include "region/oneSidedContributions.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

#include "common/arctangent.hpp"
#include "region/polygonGeometry.hpp"

namespace solbound {
namespace {

using VertexList = OneBased<int, kMaxPolygonVertices>;
using DistanceList = OneBased<float, kMaxPolygonVertices>;
using AngleOfVertex = OneBased<float, kMaxPolygonVertices>;

// The lowest-numbered listed vertex of greatest distance; the first one when none is positive.
int pickExtreme(const VertexList& list, const DistanceList& distance, int n) {
  float best = 0.0F;
  int choice = list[1];
  for (int j = 1; j <= n; ++j) {
    if (distance[j] > best) {
      best = distance[j];
      choice = list[j];
    }
  }
  return choice;
}

/// The two vertices farthest from the line through the origin along s, one on each side of it.
struct ExtremeVertices {
  int e1 = 0;  // in the closed half-plane on one side
  int e2 = 0;  // on the other side
};

// Splits the vertices 1..k by their angle seen from the origin into the closed half-plane on one
// side of the line through the origin along s and the rest; false when either holds no vertex.
bool findExtremeVertices(int k, const RegionPolygon& previous, const AngleOfVertex& angle,
                         Complex s, float thetaS, ExtremeVertices& extremes) {
  VertexList halfPlane{};
  VertexList opposite{};
  DistanceList halfPlaneDistance{};
  DistanceList oppositeDistance{};
  const float halfLo = thetaS > 0.0F ? rnd(double(thetaS) - kPi) : thetaS;
  const float halfHi = thetaS > 0.0F ? thetaS : rnd(double(thetaS) + kPi);
  int nHalf = 0;
  int nOpposite = 0;
  for (int i = 1; i <= k; ++i) {
    if (halfLo <= angle[i] && angle[i] <= halfHi) {
      halfPlane[++nHalf] = i;
    } else {
      opposite[++nOpposite] = i;
    }
  }
  if (nHalf == 0 || nOpposite == 0) return false;
  const LineThroughOrigin line(s.re, s.im);
  for (int j = 1; j <= nHalf; ++j) {
    const Complex v = previous[halfPlane[j]];
    halfPlaneDistance[j] = line.distance(v.re, v.im);
  }
  for (int j = 1; j <= nOpposite; ++j) {
    const Complex v = previous[opposite[j]];
    oppositeDistance[j] = line.distance(v.re, v.im);
  }
  extremes.e1 = pickExtreme(halfPlane, halfPlaneDistance, nHalf);
  extremes.e2 = pickExtreme(opposite, oppositeDistance, nOpposite);
  return true;
}

// Splits the vertices by their angle seen from the origin, which orders the boundary when the
// origin lies strictly inside. Returns false when one side of the line along s has no vertex.
bool addSegmentAroundOrigin(int& count, const RegionPolygon& previous, Complex s,
                            RegionPolygon& result) {
  const int k = count;
  AngleOfVertex angle{};
  VertexList wedge{};
  VertexList outer{};
  VertexList remaining{};
  OneBased<bool, kMaxPolygonVertices> moved{};
  RegionPolygon work{};

  for (int i = 1; i <= k; ++i) angle[i] = arctangent(previous[i].im, previous[i].re);
  const float thetaS = arctangent(s.im, s.re);
  ExtremeVertices extremes;
  if (!findExtremeVertices(k, previous, angle, s, thetaS, extremes)) return false;
  const int e1 = extremes.e1;
  const int e2 = extremes.e2;

  // The angular range between the two extreme vertices that does not cross the negative real
  // axis; its vertices form one of the two chains.
  const float a1 = angle[e1];
  const float a2 = angle[e2];
  const float wedgeLo = a1 <= a2 ? a1 : a2;
  const float wedgeHi = a1 <= a2 ? a2 : a1;
  int nWedge = 0;
  int nOuter = 0;
  for (int i = 1; i <= k; ++i) {
    if (wedgeLo <= angle[i] && angle[i] <= wedgeHi) {
      wedge[++nWedge] = i;
    } else {
      outer[++nOuter] = i;
    }
  }
  for (int j = 1; j <= nOuter; ++j) moved[outer[j]] = true;
  moved[e1] = true;
  moved[e2] = true;
  int nRemaining = 0;
  for (int i = 1; i <= k; ++i) {
    if (!moved[i]) remaining[++nRemaining] = i;
  }

  int n = 0;
  if (wedgeLo <= thetaS && thetaS <= wedgeHi) {
    // The wedge chain faces s.
    for (int j = 1; j <= nWedge; ++j) work[++n] = add(s, previous[wedge[j]]);
    for (int j = 1; j <= nOuter; ++j) work[++n] = previous[outer[j]];
  } else {
    // The outer chain faces s; the extreme vertices are moved with it.
    for (int j = 1; j <= nOuter; ++j) work[++n] = add(s, previous[outer[j]]);
    work[++n] = add(s, previous[e1]);
    work[++n] = add(s, previous[e2]);
    for (int j = 1; j <= nRemaining; ++j) work[++n] = previous[remaining[j]];
  }
  work[++n] = previous[e1];
  work[++n] = previous[e2];

  for (int i = 1; i <= n; ++i) result[i] = work[i];
  count = n;
  return true;
}

// The exact sum for a polygon that is flat, a point, or touches the origin: the convex hull of
// the vertices and the vertices moved by s. A zero segment changes nothing.
void addSegmentToHull(int& count, const RegionPolygon& previous, Complex s, RegionPolygon& result) {
  const int k = count;
  if (s.re == 0.0F && s.im == 0.0F) {
    for (int i = 1; i <= k; ++i) result[i] = previous[i];
    return;
  }
  std::array<Complex, 2 * kMaxPolygonVertices> points{};
  std::array<Complex, 4 * kMaxPolygonVertices> hull{};
  const std::size_t n = static_cast<std::size_t>(k);
  for (std::size_t i = 0; i < n; ++i) {
    points[i] = previous[static_cast<int>(i) + 1];
    points[n + i] = add(s, points[i]);
  }
  int h = convexHull(std::span<Complex>(points.data(), 2 * n), hull);
  // The sum has at most two vertices more than the polygon; points that rounding lifts just off
  // an edge are dropped, the flattest first.
  while (h > k + 2) {
    std::size_t flattest = 0;
    double smallest = std::numeric_limits<double>::infinity();
    const auto hn = static_cast<std::size_t>(h);
    for (std::size_t i = 0; i < hn; ++i) {
      const Complex a = hull[(i + hn - 1) % hn];
      const Complex b = hull[i];
      const Complex c = hull[(i + 1) % hn];
      const double area = std::fabs((double(b.re) - a.re) * (double(c.im) - a.im) -
                                    (double(b.im) - a.im) * (double(c.re) - a.re));
      if (area < smallest) {
        smallest = area;
        flattest = i;
      }
    }
    for (std::size_t i = flattest; i + 1 < hn; ++i) hull[i] = hull[i + 1];
    --h;
  }
  for (int i = 1; i <= h; ++i) result[i] = hull[static_cast<std::size_t>(i) - 1];
  count = h;
}

}  // namespace

Polygon addSegment(const Polygon& polygon, Complex s) {
  Polygon sum;
  int& count = sum.count;
  RegionPolygon& result = sum.vertex;
  const RegionPolygon& previous = polygon.vertex;
  count = polygon.count;
  const int k = polygon.count;
  if (k < 0 || k + 2 > kMaxPolygonVertices) {
    // No room for the two added vertices; never reached from a segment region of the normal
    // size, so the polygon is passed on as it is.
    const int kept = std::clamp(k, 0, kMaxPolygonVertices);
    for (int i = 1; i <= kept; ++i) result[i] = previous[i];
    count = kept;
    return sum;
  }
  bool finite = isFinite(s);
  for (int i = 1; i <= k; ++i) finite = finite && isFinite(previous[i]);
  if (!finite) {
    const Complex unknown{std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::quiet_NaN()};
    for (int i = 1; i <= k + 2; ++i) result[i] = unknown;
    count = k + 2;
    return sum;
  }
  if (holdsOriginStrictly(polygon) && addSegmentAroundOrigin(count, previous, s, result)) {
    return sum;
  }
  addSegmentToHull(count, previous, s, result);
  return sum;
}

}  // namespace solbound
