#pragma once

namespace solbound {

/// Distance of the point (x, y) from the line through the origin along the direction (dx, dy).
/// A direction with dx = +-0 is the imaginary axis (result |x|); otherwise m = dy/dx in double,
/// q = rnd(m*m) and the result is rnd(|y - m*x| / sqrt(q + 1)). Never negative.
float distanceFromLine(float x, float y, float dx, float dy);

}  // namespace solbound
