#include "region/cornerOrdering.hpp"

#include <algorithm>
#include <cmath>

#include "common/arctangent.hpp"
#include "region/polygonGeometry.hpp"

namespace solbound {
namespace {}  // namespace

Polygon sortVerticesByAngle(const Polygon& polygon) {
  const RegionPolygon& previous = polygon.vertex;
  const int k = std::clamp(polygon.count, 0, kMaxPolygonVertices);
  OneBased<double, kMaxPolygonVertices> angle{};
  OneBased<int, kMaxPolygonVertices> order{};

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

  // By increasing angle, vertices of equal angle in input order, then those whose angle is
  // not a number in input order: a stable insertion, each vertex placed after every one before
  // it whose angle is not greater.
  int numbered = 0;  // order[1..numbered]: the vertices with an angle, sorted
  int unnumbered = 0;
  OneBased<int, kMaxPolygonVertices> withoutAngle{};
  for (int i = 1; i <= k; ++i) {
    if (std::isnan(angle[i])) {
      withoutAngle[++unnumbered] = i;
      continue;
    }
    int at = ++numbered;
    for (; at > 1 && angle[order[at - 1]] > angle[i]; --at) order[at] = order[at - 1];
    order[at] = i;
  }
  for (int j = 1; j <= unnumbered; ++j) order[numbered + j] = withoutAngle[j];
  Polygon sorted;
  sorted.count = k;
  for (int p = 1; p <= k; ++p) sorted.vertex[p] = previous[order[p]];
  return sorted;
}

}  // namespace solbound
