#include "region/pointRegion.hpp"

#include "region/addSegment.hpp"
#include "region/buildSegmentRegion.hpp"
#include "region/sortVerticesByAngle.hpp"
#include "region/widenByDisc.hpp"

namespace solbound {

PointRegion buildPointRegion(const Contributions& contributions, Complex resultValue) {
  const Polygon segments = buildSegmentRegion(contributions.twoSided);
  const Polygon withShort = addSegment(segments, contributions.shortMagnitude);
  const Polygon withOpen = addSegment(withShort, contributions.openMagnitude);
  PointRegion region =
      widenByDisc(sortVerticesByAngle(withOpen), resultValue, contributions.discRadius);
  region.stepCounts = {segments.count, withShort.count, withOpen.count};
  return region;
}

}  // namespace solbound
