#pragma once
#include "common/bounds.hpp"
#include "region/pointRegion.hpp"

namespace solbound {

/// Bounds of the magnitude and phase of the widened region, from 31 samples of every edge and
/// every arc of its tables. Rows and positions after the corner count describe nothing; the
/// shifted corners and the disc radius recognise a region that holds the origin.
PolarBounds computePolarBounds(const PointRegion& region);

/// The same bounds, bit for bit, taking every one of the 31 samples of every edge and arc into
/// them (computePolarBounds takes only those that may be extremes, where that is proven).
PolarBounds computePolarBoundsFromAllSamples(const PointRegion& region);

}  // namespace solbound
