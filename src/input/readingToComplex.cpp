/*
 * Converts a level in dB and an angle in degrees to a complex number, rounding after each stage.
 */
#include "input/readingToComplex.hpp"

#include <cmath>

#include "common/limits.hpp"

namespace solbound {

Complex readingToComplex(float magnitudeDb, float phaseDeg) {
  const float phi = rnd((double(phaseDeg) * kPi) / 180.0);
  const float c = rnd(std::cos(double(phi)));
  const float s = rnd(std::sin(double(phi)));
  // Dividing by 20 gives an amplitude ratio: 20 dB becomes 10, -20 dB becomes 0.1.
  const float a = rnd(std::pow(10.0, double(magnitudeDb) / 20.0));
  return {rnd(double(c) * a), rnd(double(s) * a)};
}

}  // namespace solbound
