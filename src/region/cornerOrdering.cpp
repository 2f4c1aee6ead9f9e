#include "region/cornerOrdering.hpp"

#include <algorithm>
#include <cmath>

#include "common/arctangent.hpp"
#include "region/polygonGeometry.hpp"

namespace solbound {
namespace {

// Marks a vertex already placed; every angle is below it.
constexpr double kAngleSentinel = 99999.0;

}  // namespace

Polygon sortVerticesByAngle(const Polygon& polygon) {
  const RegionPolygon& previous = polygon.vertex;
  const int k = std::clamp(polygon.count, 0, kMaxPolygonVertices);
  OneBased<double, kMaxPolygonVertices> angle{};
  OneBased<int, kMaxPolygonVertices> order{};
  OneBased<bool, kMaxPolygonVertices> placed{};

  bool finite = true;
  for (int i = 1; i <= k; ++i) finite = finite && isFinite(previous[i]);
  if (!finite || holdsOriginStrictly(polygon)) {
    // The angle seen from the origin orders the boundary of a region around the origin.
    for (int i = 1; i <= k; ++i) angle[i] = arctangent(previous[i].im, previous[i].re);
  } else {
    // A region that is flat or has the origin on its boundary is ordered around the mean of
    // its vertices instead, which lies inside it.
    double meanRe = 0.0;
    double meanIm = 0.0;
    for (int i = 1; i <= k; ++i) {
      meanRe += previous[i].re;
      meanIm += previous[i].im;
    }
    meanRe /= k;
    meanIm /= k;
    for (int i = 1; i <= k; ++i) {
      angle[i] = std::atan2(previous[i].im - meanIm, previous[i].re - meanRe);
    }
  }

  for (int p = 1; p <= k; ++p) {
    double best = kAngleSentinel;
    int chosen = 0;
    for (int i = 1; i <= k; ++i) {
      if (angle[i] < best) {
        best = angle[i];
        chosen = i;
      }
    }
    // Only vertices whose angle is not a number are left: they follow in input order.
    for (int i = 1; chosen == 0 && i <= k; ++i) {
      if (!placed[i]) chosen = i;
    }
    order[p] = chosen;
    angle[chosen] = kAngleSentinel;
    placed[chosen] = true;
  }
  Polygon sorted;
  sorted.count = k;
  for (int p = 1; p <= k; ++p) sorted.vertex[p] = previous[order[p]];
  return sorted;
}

}  // namespace solbound
