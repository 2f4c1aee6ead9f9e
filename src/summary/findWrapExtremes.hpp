#pragma once
// The two ends of a phase range that lies across the negative real axis, found among the
// sample angles of one boundary pass.

#include "common/oneBased.hpp"

namespace solbound {

/// Room for the sample angles of one pass (at most 24 rows of 31 samples).
inline constexpr int kAngleListSize = 1000;
using AngleList = OneBased<float, kAngleListSize>;

/// `end`: the largest listed angle a with -pi < a < -pi/2; `start`: the smallest listed angle a
/// with pi/2 < a <= pi. Either is absent when no listed angle lies in its interval.
struct WrapExtremes {
  bool hasEnd = false;
  float end = 0.0F;
  bool hasStart = false;
  float start = 0.0F;
};

/// Looks at the angles 1..count of `angles`.
WrapExtremes findWrapExtremes(int count, const AngleList& angles);

}  // namespace solbound
