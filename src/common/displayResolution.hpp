#pragma once
// The display resolution of a reading's values: the decimal exponent a value is shown with, half
// a unit of the last mantissa decimal (the resolution factor of INPUT.TXT), and the half-width
// they give. One place for the program, the importer and the public library.

#include <cmath>
#include <string>

#include "common/complex.hpp"

namespace solbound {

/// The display-resolution half-width of a value written with the decimal exponent `exponent`:
/// 10^exponent * resolutionFactor, the power and the product in double precision, rounded once.
inline float resolutionHalfWidth(float exponent, float resolutionFactor) {
  return rnd(std::pow(10.0, double(exponent)) * resolutionFactor);
}

/// The decimal exponent with which `value` is shown in E notation with `decimals` mantissa
/// decimals (0 to 17), after rounding: 9.99996 with 4 decimals is 1.0000E+1, exponent 1. 0 for
/// zero and for a value that is not finite.
int displayExponent(double value, int decimals);

/// Half a unit of the last of `decimals` mantissa decimals (0 to 9) as INPUT.TXT writes it:
/// "0.00005" for 4.
std::string halfUnitOfLastDecimalText(int decimals);

/// The same as the float nearest to that decimal number, as the program reads it.
float halfUnitOfLastDecimal(int decimals);

}  // namespace solbound
