#pragma once
// The conversions from the program's own types to the library's public ones, for the in-tree
// users that read a run directory with the program's readers (the Python module, the report).
// They are defined beside the others in publicInterface.cpp.

#include "common/complex.hpp"
#include "common/runSettings.hpp"
#include "common/sensitivitySet.hpp"
#include "solbound/solbound.hpp"

namespace solbound::api {

/// The mode, the standards' bounds and --exact-bounds of the settings; the point count and the
/// resolution factor have no place in them.
EvaluationSettings fromRunSettings(const RunSettings& settings);
ComplexValue fromComplex(Complex z);
ResolutionHalfWidths fromPointHalfWidths(const PointHalfWidths& halfWidths);

}  // namespace solbound::api
