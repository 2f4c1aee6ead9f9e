#pragma once
// The one-port error model solved exactly, in double precision and without linearisation.
//
// A reading m of a reflection G is m = e00 + e10e01 G / (1 - e11 G). Given the actual
// reflections of the three standards (not their nominal -1, +1 and 0) and the four raw readings,
// the three error terms are solved from the three standards' equations and the device reading
// is corrected through them. This is the reference the first-order region is checked against:
// evaluated at the extremes of the inputs, it shows how far the true corrected value can lie
// from the linearised one.

#include <complex>

#include "common/complex.hpp"
#include "common/pointReadings.hpp"
#include "common/runSettings.hpp"

namespace solbound {

using ExactComplex = std::complex<double>;

/// z with each part widened to double.
inline ExactComplex widen(Complex z) {
  return {double(z.re), double(z.im)};
}

/// The dot product of a and b taken as plane vectors.
inline double dot(ExactComplex a, ExactComplex b) {
  return a.real() * b.real() + a.imag() * b.imag();
}

/// The four raw readings of one point in double precision.
struct ExactReadings {
  ExactComplex shortReading;
  ExactComplex openReading;
  ExactComplex loadReading;
  ExactComplex deviceReading;
};

/// The actual reflections of the three standards.
struct StandardReflections {
  ExactComplex shortStandard{-1.0, 0.0};
  ExactComplex loadStandard{0.0, 0.0};
  ExactComplex openStandard{1.0, 0.0};
};

/// The readings of a point as the evaluation holds them (each part widened to double).
ExactReadings exactReadings(const PointReadings& readings);

/// A reading from its displayed magnitude in dB and phase in degrees, 10^(dB/20) e^(j phi), in
/// double precision (the program's own float conversion is readingToComplex).
ExactComplex exactReading(double magnitudeDb, double phaseDeg);

/// The corrected value of the device by the full error model: its reflection in result mode 0,
/// its impedance referred to 50 ohms in result mode 1. Standards whose readings do not determine
/// the error terms (two equal readings, for instance), or a device reading the model cannot
/// map back, give non-finite parts.
ExactComplex exactCorrectedValue(const ExactReadings& readings,
                                 const StandardReflections& standards, int resultMode);

}  // namespace solbound
