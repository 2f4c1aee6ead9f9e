#pragma once
// The evaluation of one frequency point, from its four readings to the region and its bounds.

#include "calibration/correctReflection.hpp"
#include "common/bounds.hpp"
#include "common/complex.hpp"
#include "common/evaluationOptions.hpp"
#include "common/pointReadings.hpp"
#include "common/runSettings.hpp"
#include "common/sensitivitySet.hpp"
#include "enclosure/enclosureRegion.hpp"
#include "region/contributions.hpp"
#include "region/pointRegion.hpp"

namespace solbound {

/// Everything one point computes. Nothing of it is read by the next point.
struct PointEvaluation {
  ErrorTerms errorTerms;
  Complex correctedGamma;
  SensitivitySet sensitivities;
  SensitivitySet resultSensitivities;  // in the unit of the result value
  Complex impedanceFactor;             // impedance mode: 2 Z0 / (1 - Gamma)^2
  Complex deviceImpedance;             // impedance mode: Z0 (1 + Gamma) / (1 - Gamma)
  Complex resultValue;                 // Gamma (mode 0) or the impedance (mode 1)
  Contributions contributions;         // of the result sensitivities
  PointRegion region;                  // around the result value
  RectangularBounds rectangular;
  PolarBounds polar;
  /// The exact model's largest excess over the region at its corners, as a share of the
  /// region's size (firstOrderExcess).
  float firstOrderExcess = 0.0F;
  // --rigorous-bounds: why the point has no enclosure of the exact model (kNone: it has one,
  // or the mode is not asked for).
  EnclosureFailure enclosureFailure = EnclosureFailure::kNone;
};

/// Impedance referred to 50 ohms.
inline constexpr float kReferenceImpedance = 50.0F;

/// Corrects the point's readings, converts to impedance in mode 1, builds the region of all
/// contributions around the result value, derives its rectangular and polar bounds and checks
/// the region against the exact model at its corners, as the options choose.
PointEvaluation evaluatePoint(const PointReadings& readings, const PointHalfWidths& halfWidths,
                              const RunSettings& settings, const EvaluationOptions& options);

/// A point with --rigorous-bounds: its evaluation with the region and bounds of the enclosure,
/// and the enclosure's pieces.
struct RigorousPointEvaluation {
  PointEvaluation point;
  EnclosureShape shapes[kMaxEnclosurePieces];
  int pieceCount = 0;
};

/// The same point with --rigorous-bounds: the result value as above, the region and bounds
/// those of the enclosure of the exact model over the whole input box around the readings'
/// values, on the magnitude side the options choose (NaN bounds where there is none, with the
/// reason in enclosureFailure).
RigorousPointEvaluation evaluateRigorousPoint(const PointReadings& readings,
                                              const PointReadingValues& values,
                                              const PointHalfWidths& halfWidths,
                                              const RunSettings& settings,
                                              const EvaluationOptions& options);

}  // namespace solbound
