#pragma once
// When the frequencies of two reading files stand for the same point of one frequency grid.

#include <cmath>

namespace solbound {

/// Relative distance beyond which two files' frequencies are not the same grid point.
inline constexpr double kGridTolerance = 1e-6;

/// Whether `a` and `b` lie within 1 ppm of the larger of the two.
inline bool sameGridPoint(float a, float b) {
  const double larger = std::fmax(std::fabs(double(a)), std::fabs(double(b)));
  return std::fabs(double(a) - double(b)) <= kGridTolerance * larger;
}

}  // namespace solbound
