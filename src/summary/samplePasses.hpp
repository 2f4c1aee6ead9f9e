#pragma once
// The polar bounds from the edge pass and the arc pass over the boundary samples of the widened
// region (every sample, or those of a selection), and how their phase range was settled: at an
// origin contact, around the origin, or across the negative real axis.

#include "common/bounds.hpp"
#include "common/complex.hpp"
#include "region/pointRegion.hpp"
#include "summary/selectExtremeSamples.hpp"

namespace solbound {

/// How the phase bounds of the passes were settled.
enum class PhaseOutcome { kPasses, kContact, kAcrossTheNegativeRealAxis, kNotANumber };

/// The bounds from all 31 samples of every edge and arc, or only from those of `only` where
/// given.
PhaseOutcome boundsFromSamples(Complex resultValue, const RegionPolygon& polygon,
                               const CornerArcTable& arcs, const EdgeTable& edges, int rows,
                               bool surrounds, const SampleSelection* only, PolarBounds& bounds);

}  // namespace solbound
