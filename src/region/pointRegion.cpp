/*
 * Builds one point's region by summing the contributions around the origin, then sorting and
 * widening, which also stores the regionSize that sizeOf later returns.
 */
#include "region/pointRegion.hpp"

#include "region/cornerOrdering.hpp"
#include "region/oneSidedContributions.hpp"
#include "region/twoSidedZonotope.hpp"
#include "region/widening.hpp"

#include <algorithm>
#include <cmath>

namespace solbound {

double regionSize(int cornerCount, const RegionPolygon& corners, float discRadius) {
  double perimeter = 0.0;
  for (int m = 1; m <= cornerCount; ++m) {
    const Complex a = corners[m];
    const Complex b = corners[m == cornerCount ? 1 : m + 1];
    perimeter += std::hypot(double(b.re) - a.re, double(b.im) - a.im);
  }
  // Two corners 2 apart are counted there and back: perimeter 4, so size 1 plus the radius.
  return perimeter / 4.0 + discRadius;
}

double sizeOf(const PointRegion& region) {
  if (!std::isnan(region.size)) return region.size;
  return regionSize(std::clamp(region.corners.count, 0, kMaxCorners), region.corners.vertex,
                    region.discRadius);
}

PointRegion buildPointRegion(const Contributions& contributions, Complex resultValue) {
  const Polygon segments = buildSegmentRegion(contributions.twoSided);
  const Polygon withShort = addSegment(segments, contributions.shortMagnitude);
  const Polygon withOpen = addSegment(withShort, contributions.openMagnitude);
  // Sorting must precede the move onto resultValue: angles are taken about the origin, and
  // widening takes each edge's right-hand side as outward, which needs counter-clockwise corners.
  PointRegion region =
      widenByDisc(sortVerticesByAngle(withOpen), resultValue, contributions.discRadius);
  region.stepCounts = {segments.count, withShort.count, withOpen.count};
  return region;
}

}  // namespace solbound
