#pragma once

namespace solbound {

/// Two-argument arctangent of single-precision y and x, worked out in double precision and
/// rounded to float; from -pi to pi inclusive. Signed zeros count: atan2(+-0, x) is +-pi for
/// negative x and for x = -0, and +-0 for positive x and for x = +0.
float arctangent(float y, float x);

}  // namespace solbound
