#pragma once
#include "common/complex.hpp"
#include "common/modulus.hpp"

namespace solbound {

/// Radius of the disc the load standard's reflection adds to the region:
/// rnd(rnd(|perLoadStandardReflection|) * loadReflectionRadius).
inline float discRadius(Complex perLoadStandardReflection, float loadReflectionRadius) {
  return rnd(double(modulus(perLoadStandardReflection)) * loadReflectionRadius);
}

}  // namespace solbound
