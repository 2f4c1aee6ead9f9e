#pragma once
#include "common/regionPolygon.hpp"
#include "region/boundaryTables.hpp"
#include "summary/bounds.hpp"

namespace solbound {

/// Bounds of the magnitude and phase of the widened region, from 31 samples of every edge of
/// `edges` and every arc of `arcs`. `cornerCount` is the number of corners before widening
/// (rows and positions after it describe nothing); `corners` are those shifted corners
/// (1..cornerCount) and `discRadius` the widening radius, used to recognise a region that holds
/// the origin.
void computePolarBounds(Complex resultValue, const RegionPolygon& polygon,
                        const CornerArcTable& arcs, const EdgeTable& edges, int cornerCount,
                        const RegionPolygon& corners, float discRadius, PolarBounds& bounds);

/// The same bounds, bit for bit, taking every one of the 31 samples of every edge and arc into
/// them (computePolarBounds takes only those that may be extremes, where that is proven).
void computePolarBoundsFromAllSamples(Complex resultValue, const RegionPolygon& polygon,
                                      const CornerArcTable& arcs, const EdgeTable& edges,
                                      int cornerCount, const RegionPolygon& corners,
                                      float discRadius, PolarBounds& bounds);

}  // namespace solbound
