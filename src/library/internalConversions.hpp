#pragma once
// The conversions between the program's own types and the library's public ones, all in
// internalConversions.cpp: the public interface, and the in-tree users that read a run
// directory with the program's readers (the Python module, the report), convert through these.

#include "common/complex.hpp"
#include "common/evaluationOptions.hpp"
#include "common/pointReadings.hpp"
#include "common/runSettings.hpp"
#include "evaluation/evaluatePoint.hpp"
#include "solbound/solbound.hpp"
#include "summary/standardUncertainty.hpp"

namespace solbound::api {

/// The mode and the standards' bounds of the settings with the two switches of the options; the
/// point count and the resolution factor have no place in them, nor has --rigorous-bounds (the
/// library's rigorous evaluation is a call of its own).
EvaluationSettings fromRunSettings(const RunSettings& settings, const EvaluationOptions& options);
RunSettings toRunSettings(const EvaluationSettings& settings);
EvaluationOptions toEvaluationOptions(const EvaluationSettings& settings);

ComplexValue fromComplex(Complex z);
Readings fromPointReadings(const PointReadings& readings);
PointReadings toPointReadings(const Readings& readings);
ResolutionHalfWidths fromPointHalfWidths(const PointHalfWidths& halfWidths);
PointHalfWidths toPointHalfWidths(const ResolutionHalfWidths& halfWidths);

/// A reading file's values of a point, and back.
DisplayedReadings fromPointReadingValues(const PointReadingValues& values);
PointReadingValues toPointReadingValues(const DisplayedReadings& readings);

/// A region and its eight bounds in the public types.
Region fromPointRegion(const PointRegion& region);
Bounds fromBounds(const RectangularBounds& rectangular, const PolarBounds& polar);

/// A point's evaluation with its statistical estimate in the public types.
PointResult fromPointEvaluation(const PointEvaluation& evaluation,
                                const StandardUncertainty& statistical);

}  // namespace solbound::api
