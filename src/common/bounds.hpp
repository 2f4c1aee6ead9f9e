#pragma once
// The bounds derived from a point's uncertainty region.

namespace solbound {

/// Lower and upper bounds of the real and imaginary parts, in the unit of the result value.
struct RectangularBounds {
  float lowerReal = 0.0F;
  float upperReal = 0.0F;
  float lowerImaginary = 0.0F;
  float upperImaginary = 0.0F;
};

/// Lower and upper bounds of the magnitude (unit of the result value) and of the phase
/// (radians, between -2 pi and 2 pi).
struct PolarBounds {
  float lowerMagnitude = 0.0F;
  float upperMagnitude = 0.0F;
  float lowerPhase = 0.0F;
  float upperPhase = 0.0F;
};

/// How a bound worked out in double precision is stored: to the nearest float (the legacy
/// files), or outward, to the nearest float on the side that keeps the whole region within it.
enum class BoundRounding { kNearest, kOutward };

/// Single-precision 1.0e8 (bit pattern 4CBEBC20): the start of the searches for lower bounds;
/// upper bounds start at its negation.
inline constexpr float kSearchStart = 1.0e8F;

}  // namespace solbound
