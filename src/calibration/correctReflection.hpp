#pragma once
// The one-port short-open-load correction of one frequency point.
//
// A reading m of a reflection Gamma is m = e00 + e10e01 Gamma / (1 - e11 Gamma). The
// calibration takes the short as -1, the open as +1 and the load as 0; for the sensitivities
// the short is -rho e^(j phi), the open +rho e^(j phi) (nominal rho = 1, phi = 0) and the load
// a complex g (nominal 0).

#include <bit>
#include <cstdint>

#include "common/complex.hpp"
#include "common/sensitivitySet.hpp"

namespace solbound {

/// ln(10)/20 rounded to float (bit pattern 3DEBC8E3): the change of the natural logarithm of a
/// magnitude per dB. The eight-digit decimal 0.11512925 would give the neighbouring float.
inline constexpr float kNeperPerDb = std::bit_cast<float>(std::uint32_t{0x3DEBC8E3U});

struct ErrorTerms {
  Complex directivity;         // e00
  Complex sourceMatch;         // e11
  Complex reflectionTracking;  // e10e01
};

/// What the correction of one point gives.
struct Correction {
  Complex correctedGamma;
  SensitivitySet sensitivities;  // of the corrected value
  ErrorTerms terms;
};

/// Solves the error model from the short, load and open readings, corrects the device reading,
/// and gives the thirteen sensitivity coefficients of the corrected value. An open reading equal
/// to the short reading, or a device reading that makes e11 (M - e00) + e10e01 vanish, gives
/// NaN results (the directivity is always the load reading).
Correction correctReflection(Complex shortReading, Complex loadReading, Complex openReading,
                             Complex deviceReading);

}  // namespace solbound
