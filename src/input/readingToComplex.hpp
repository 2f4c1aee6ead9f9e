#pragma once
#include "common/complex.hpp"

namespace solbound {

/// The reading 10^(dB/20) * e^(j phi) with phi = rnd((degrees * pi) / 180):
/// (rnd(cos phi) * a) + j(rnd(sin phi) * a), a = rnd(10^(dB/20)), each product rounded once.
Complex readingToComplex(float magnitudeDb, float phaseDeg);

}  // namespace solbound
