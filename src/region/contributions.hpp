#pragma once
// The contributions of one frequency point: each sensitivity coefficient paired, in this one
// place, with the bound of its quantity. The region sums them and the statistical estimate
// distributes over them.

#include <array>

#include "common/complex.hpp"
#include "common/evaluationOptions.hpp"
#include "common/limits.hpp"
#include "common/pointReadings.hpp"
#include "common/runSettings.hpp"
#include "common/sensitivitySet.hpp"

namespace solbound {

/// The vectors of a point's contributions, in the unit of the coefficients.
struct Contributions {
  static constexpr int kTwoSided = 10;
  /// The two-sided segments [-s, s], in the order the region sums them: the dB values of the
  /// device, short, load and open readings, their degree values (converted to radians), the
  /// phases of the short and open standards (radians). s = coefficient times half-width.
  std::array<Complex, kTwoSided> twoSided{};
  /// The one-sided segments [0, s] of the short's and the open's magnitude deviation, on the
  /// magnitude side the options choose (magnitudeSideCoefficient).
  Complex shortMagnitude;
  Complex openMagnitude;
  /// The radius of the disc of the load standard's reflection.
  float discRadius = 0.0F;
};

/// A two-sided segment of a dB value, or a one-sided one: (rnd(Re c * h), rnd(Im c * h)).
inline Complex scaledSegment(Complex coefficient, float extent) {
  return {rnd(double(coefficient.re) * extent), rnd(double(coefficient.im) * extent)};
}

/// A two-sided segment of a phase: the half-width in degrees, the coefficient per radian,
/// rnd(((c * h) * pi) / 180) for each part.
inline Complex phaseSegment(Complex coefficient, float halfWidthDeg) {
  return {rnd(((double(coefficient.re) * halfWidthDeg) * kPi) / 180.0),
          rnd(((double(coefficient.im) * halfWidthDeg) * kPi) / 180.0)};
}

/// The coefficient of a standard's one-sided magnitude contribution, whose segment runs from 0
/// to coefficient * extent. A passive standard's magnitude lies below its nominal 1, by at most
/// the extent: the segment runs toward -perMagnitude, so the coefficient is negated in both parts
/// (exact, the same bits as negating the extent). The legacy side keeps perMagnitude itself and
/// so stands for a magnitude from 1 up to 1 + extent.
constexpr Complex magnitudeSideCoefficient(Complex perMagnitude, MagnitudeSide side) {
  return magnitudeSideSign(side) > 0.0 ? perMagnitude : negate(perMagnitude);
}

/// Radius of the disc the load standard's reflection adds to the region:
/// rnd(rnd(|perLoadStandardReflection|) * loadReflectionRadius).
inline float discRadius(Complex perLoadStandardReflection, float loadReflectionRadius) {
  return rnd(double(modulus(perLoadStandardReflection)) * loadReflectionRadius);
}

/// Pairs the coefficients (in the unit of the result value) with the point's resolution
/// half-widths and the standards' bounds in `settings`, the magnitudes on `side` of 1.
Contributions pairContributions(const SensitivitySet& coefficients,
                                const PointHalfWidths& halfWidths, const RunSettings& settings,
                                MagnitudeSide side);

}  // namespace solbound
