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

}  // namespace solbound
