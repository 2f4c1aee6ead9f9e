#pragma once
#include "common/complex.hpp"

namespace solbound {

/// Quotient num / den by Smith's method: when |Re den| > |Im den| both operands are first
/// multiplied by j, so that afterwards |Re den| <= |Im den|; then r = c/d and s = d + c*r in
/// double precision, p = a/s and q = b/s rounded to float, and the result is
/// (p*r + q) + j(q*r - p), each part rounded once. A divisor 0 + 0j gives NaN in both parts.
Complex complexQuotient(Complex num, Complex den);

}  // namespace solbound
