#include "region/distanceFromLine.hpp"

#include <cmath>

#include "common/complex.hpp"

namespace solbound {

float distanceFromLine(float x, float y, float dx, float dy) {
  if (dx == 0.0F) return std::fabs(x);  // the imaginary axis, for +0 and -0 alike
  const double m = double(dy) / dx;
  const float q = rnd(m * m);
  return rnd(std::fabs(y - m * x) / std::sqrt(double(q) + 1.0));
}

}  // namespace solbound
