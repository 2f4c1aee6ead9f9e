#pragma once
#include "common/complex.hpp"

namespace solbound {

/// Modulus |a + jb| without overflow of the squares: with p = |a| and q = |b|, the larger one
/// times sqrt(1 + t*rnd(t)), t being the smaller over the larger in double precision; the result
/// is rounded to float. |0 + 0j| is 0.
float modulus(Complex z);

}  // namespace solbound
