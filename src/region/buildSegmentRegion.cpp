#include "region/buildSegmentRegion.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "common/arctangent.hpp"
#include "common/limits.hpp"
#include "region/addSymmetricSegment.hpp"
#include "region/sumSegmentsByAngle.hpp"

namespace solbound {
namespace {

// Ten contributions of two vertices each: the size of the region in the normal case, and the
// most that the one-sided contributions and the widening leave room for.
constexpr int kSegmentRegionVertices = 20;

bool spansArea(Complex a, Complex b) {
  return double(a.re) * b.im - double(a.im) * b.re != 0.0;
}

// Starts from the parallelogram of a and b and adds the other segments one at a time. Returns
// false when that would carry the count past the limit.
bool addOneAtATime(const std::array<Complex, Contributions::kTwoSided>& segments, RegionPolygon& polygon, int& count) {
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
  if (spansArea(segments[0], segments[1]) && addOneAtATime(segments, polygon, count)) return region;

  // A flat start loses part of the region, and repeated zero contributions grow the count past
  // the limit: build the same sum from the segment directions instead.
  return sumSegmentsByAngle(segments);
}

}  // namespace solbound
