#pragma once
// The settings of a run, the readings of one point and the per-point arrays the input fills.

#include <cstdint>

#include "common/complex.hpp"
#include "common/limits.hpp"
#include "common/oneBased.hpp"
#include "common/sensitivitySet.hpp"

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

/// One complex reading per frequency point, entries 1..pointCount.
using ReadingArray = OneBased<Complex, kMaxFrequencyPoints>;
/// One real value per frequency point, entries 1..pointCount.
using PointArray = OneBased<float, kMaxFrequencyPoints>;
/// The display-resolution half-widths of every frequency point, entries 1..pointCount.
using HalfWidthArray = OneBased<PointHalfWidths, kMaxFrequencyPoints>;

/// A reading as its file holds it: magnitude in dB and phase in degrees, each as read.
struct ReadingValue {
  float magnitudeDb = 0.0F;
  float phaseDeg = 0.0F;
};

/// The values of the four raw readings of one point, in the order of PointReadings.
struct PointReadingValues {
  ReadingValue shortReading;
  ReadingValue loadReading;
  ReadingValue openReading;
  ReadingValue deviceReading;
};

/// The four raw readings of one point.
struct PointReadings {
  Complex shortReading;
  Complex loadReading;
  Complex openReading;
  Complex deviceReading;
};

}  // namespace solbound
