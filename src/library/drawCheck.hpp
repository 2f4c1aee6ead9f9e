#pragma once
// The check of a point's region by random draws: every input quantity drawn within its bounds
// and carried through the exact error model, counting the draws that land inside the region and
// inside the statistical ellipse. Internal to the library; the public entry points are
// checkPointByDraws and checkSweepByDraws of the public header.

#include <cstdint>

#include "solbound/solbound.hpp"

namespace solbound::api {

/// A reproducible stream of uniform numbers: splitmix64, the same on every platform and
/// standard library (the standard distributions are not).
class DrawStream {
 public:
  explicit DrawStream(std::uint64_t seed) : state_(seed) {}
  /// The next 64 random bits.
  std::uint64_t next();
  /// Uniform in [0, 1), 53 random bits.
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

 private:
  std::uint64_t state_;
};

/// The seed of point `index` of a sweep drawn with `seed`: the points' streams are independent
/// of each other and of how the sweep is shared among threads.
std::uint64_t pointSeed(std::uint64_t seed, std::uint64_t index);

/// The distance of `z` from the region (0 inside the corner polygon, else its distance from the
/// polygon less the disc radius), in the unit of the result value; negative when the disc alone
/// holds it with room to spare. Computed in double from the float corners.
double distanceBeyondRegion(const Region& region, double re, double im);

/// Whether `z` lies within the ellipse of `estimate` around `value` at coverage factor `k`.
bool insideEllipse(const StatisticalEstimate& estimate, ComplexValue value, double k, double re,
                   double im);

}  // namespace solbound::api
