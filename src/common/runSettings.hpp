#pragma once
// The settings of a run: what INPUT.TXT holds, and the bounds of the program's options.

#include <cstdint>

namespace solbound {

/// The contents of INPUT.TXT.
struct RunSettings {
  std::int32_t resultMode = 0;           // 0: reflection coefficient, 1: impedance
  std::int32_t pointCount = 0;           // frequency points read from each reading file
  float shortMagnitudeDeviation = 0.0F;  // largest loss of the short's magnitude below 1
  float loadReflectionRadius = 0.0F;     // radius of the disc bounding the load's reflection
  float openMagnitudeDeviation = 0.0F;   // largest loss of the open's magnitude below 1
  float shortPhaseHalfWidthDeg = 0.0F;   // half-width of the short's phase deviation, degrees
  float openPhaseHalfWidthDeg = 0.0F;    // half-width of the open's phase deviation, degrees
  float resolutionFactor = 0.0F;         // multiplier of every display resolution
  // Not read from INPUT.TXT: set by --exact-bounds. Every polar bound is then the exact extreme
  // of the region and every bound is rounded outward.
  bool exactBounds = false;
  // Not read from INPUT.TXT: set by --legacy-magnitude-side. The standards' magnitude deviations
  // then run above 1 (the legacy program's side) instead of below it (a passive standard's).
  bool legacyMagnitudeSide = false;
  // Not read from INPUT.TXT: set by --rigorous-bounds. The bounds and the region are those of an
  // enclosure of the exact error model over the whole input box.
  bool rigorousBounds = false;
};

}  // namespace solbound
