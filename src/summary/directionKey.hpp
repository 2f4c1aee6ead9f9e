#pragma once
// A direction's key: a stand-in for its angle that needs one division instead of an
// arctangent, for comparing directions.

namespace solbound {

/// The key of the direction of (x, y), for angles theta in (-pi, pi):
///   y / (x + y) (first quadrant), 1 - x / (y - x) (second), y / (x - y) (fourth),
///   x / (-x - y) - 1 (third),
/// so that k = tan / (1 + tan) of the angle within a quadrant, from -2 just above -pi to 2 at pi.
/// Its derivative in theta is 1 / (|cos| + |sin|)^2, between 1/2 and 1: k is strictly increasing,
/// continuous across the axes and changes no more than theta does, so keys more than d apart
/// belong to angles more than d apart. One division and one addition make the computed key err
/// by under 2^-50. The cut lies on the negative real axis, where theta jumps from pi to -pi.
inline double directionKey(double x, double y) {
  if (y >= 0.0) return x >= 0.0 ? y / (x + y) : 1.0 - x / (y - x);
  return x >= 0.0 ? y / (x - y) : x / (-x - y) - 1.0;
}

}  // namespace solbound
