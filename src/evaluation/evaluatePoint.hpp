#pragma once
// The evaluation of one frequency point, from its four readings to the region and its bounds.

#include "calibration/correctReflection.hpp"
#include "common/regionPolygon.hpp"
#include "common/runSettings.hpp"
#include "common/sensitivitySet.hpp"
#include "region/boundaryTables.hpp"
#include "summary/bounds.hpp"

namespace solbound {

/// The four raw readings of one point.
struct PointReadings {
  Complex shortReading;
  Complex loadReading;
  Complex openReading;
  Complex deviceReading;
};

/// Everything one point computes. Nothing of it is read by the next point.
struct PointEvaluation {
  ErrorTerms errorTerms;
  Complex correctedGamma;
  SensitivitySet sensitivities;
  SensitivitySet resultSensitivities;  // in the unit of the result value
  Complex impedanceFactor;             // impedance mode: 2 Z0 / (1 - Gamma)^2
  Complex deviceImpedance;             // impedance mode: Z0 (1 + Gamma) / (1 - Gamma)
  Complex resultValue;                 // Gamma (mode 0) or the impedance (mode 1)
  RegionPolygon workPolygon;           // after the widening: the widened polygon
  RegionPolygon inputPolygon;          // after the widening: the shifted corners, closed
  int vertexCount = 0;                 // vertices of workPolygon
  int countBeforeWidening = 0;         // corners of the region before widening
  float discRadius = 0.0F;             // radius of the load standard's disc
  CornerArcTable arcs;
  EdgeTable edges;
  RectangularBounds rectangular;
  PolarBounds polar;
};

/// Impedance referred to 50 ohms.
inline constexpr float kReferenceImpedance = 50.0F;

/// Corrects the point's readings, converts to impedance in mode 1, builds the region of all
/// contributions around the result value and derives its rectangular and polar bounds.
void evaluatePoint(const RunSettings& settings, const PointReadings& readings,
                   const PointHalfWidths& halfWidths, PointEvaluation& point);

}  // namespace solbound
