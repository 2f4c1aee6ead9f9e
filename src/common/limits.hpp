#pragma once
// Fixed sizes of the run's storage and the single-precision constants shared by all steps.

#include <bit>
#include <cstdint>

namespace solbound {

/// Frequency points per reading file.
inline constexpr int kMaxFrequencyPoints = 500;
/// Vertices of the widened region polygon.
inline constexpr int kMaxPolygonVertices = 48;
/// Vertices of the polygon before widening, and rows of the corner-arc and edge tables.
inline constexpr int kMaxCorners = 24;

/// Single-precision pi, 3.1415927 (bit pattern 40490FDB), used wherever a formula says pi.
inline constexpr float kPi = std::bit_cast<float>(std::uint32_t{0x40490FDBU});
/// pi/2 and 2 pi in single precision (both exact multiples of kPi).
inline constexpr float kHalfPi = kPi * 0.5F;
inline constexpr float kTwoPi = kPi * 2.0F;

/// A widened vertex or boundary sample closer than this to the origin in both parts is taken
/// as the origin itself.
inline constexpr float kSnapTolerance = 1.0e-7F;

}  // namespace solbound
