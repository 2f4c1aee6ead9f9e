#pragma once
#include "common/complex.hpp"

namespace solbound {

/// Square of z: x*x - y*y and (2x)*y, each formed in double precision and rounded once.
constexpr Complex complexSquare(Complex z) {
  const double x = z.re;
  const double y = z.im;
  return {rnd(x * x - y * y), rnd((2.0 * x) * y)};
}

}  // namespace solbound
