#include "summary/computeRectangularBounds.hpp"

#include <cmath>
#include <limits>

#include "common/outwardRounding.hpp"

namespace solbound {

RectangularBounds computeRectangularBounds(const Polygon& corners, float discRadius,
                                           BoundRounding rounding) {
  const int count = corners.count;
  const RegionPolygon& polygon = corners.vertex;
  const float radius = discRadius;
  RectangularBounds bounds;

  bounds.lowerReal = kSearchStart;
  bounds.upperReal = -kSearchStart;
  bounds.lowerImaginary = kSearchStart;
  bounds.upperImaginary = -kSearchStart;

  // Strict comparisons: a corner equal to the current bound changes nothing.
  bool undefined = false;
  for (int j = 1; j <= count; ++j) {
    const float x = polygon[j].re;
    const float y = polygon[j].im;
    undefined = undefined || std::isnan(x) || std::isnan(y);
    if (x < bounds.lowerReal) bounds.lowerReal = x;
    if (x > bounds.upperReal) bounds.upperReal = x;
    if (y < bounds.lowerImaginary) bounds.lowerImaginary = y;
    if (y > bounds.upperImaginary) bounds.upperImaginary = y;
  }

  // The disc moves every side of the corner rectangle out by its radius.
  const bool outward = rounding == BoundRounding::kOutward;
  const auto lower = [outward](float corner, float r) {
    const double x = double(corner) - r;
    return outward ? roundDown(x) : rnd(x);
  };
  const auto upper = [outward](float corner, float r) {
    const double x = double(corner) + r;
    return outward ? roundUp(x) : rnd(x);
  };
  bounds.lowerReal = lower(bounds.lowerReal, radius);
  bounds.upperReal = upper(bounds.upperReal, radius);
  bounds.lowerImaginary = lower(bounds.lowerImaginary, radius);
  bounds.upperImaginary = upper(bounds.upperImaginary, radius);

  // A corner that is not a number (undefined coefficients) leaves the region undefined; the
  // comparisons would otherwise pass it over and report the search start values as bounds.
  if (undefined) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    bounds = {nan, nan, nan, nan};
  }
  return bounds;
}

}  // namespace solbound
