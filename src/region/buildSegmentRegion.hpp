#pragma once
#include "common/regionPolygon.hpp"
#include "common/sensitivitySet.hpp"

namespace solbound {

/// Builds the Minkowski sum of the ten two-sided contributions (segments from -s to +s, s a
/// coefficient times its half-width) around the origin. Reads `coefficients` members 1 to 10
/// (perDeviceDb .. perOpenStandardPhase), the point's eight resolution half-widths and the two
/// phase half-widths of the standards in degrees. Clears all 48 slots of `polygon`, then fills
/// vertices 1..count in pair order (vertex 2m is the exact negation of vertex 2m - 1): 20 in the
/// normal case, never more than 20.
void buildSegmentRegion(const SensitivitySet& coefficients, const PointHalfWidths& halfWidths,
                        float shortPhaseHalfWidthDeg, float openPhaseHalfWidthDeg,
                        RegionPolygon& polygon, int& count);

}  // namespace solbound
