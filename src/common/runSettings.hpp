#pragma once
// The settings of a run: what INPUT.TXT holds (the program's options are EvaluationOptions).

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
};

}  // namespace solbound
