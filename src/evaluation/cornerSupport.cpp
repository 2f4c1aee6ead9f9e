#include "evaluation/cornerSupport.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

// Why the walk along the boundary finds the same largest value.
//
// Let g_j = (c_j - v) . u be the exact value of corner c_j (a float) and f_j the one worked out,
// o_j . u with o_j = c_j - v rounded in each part: |f_j - g_j| <= 2^-51 (|o.re| |u.re| +
// |o.im| |u.im|), below e = 2^-48 reach (|u.re| + |u.im|). Along the boundary of a convex
// polygon g is unimodal: from its largest value it falls to its smallest and rises again, each
// way monotonically (flat where an edge is square to u). The walk goes from the start corner
// forward until a corner's f falls more than 3 e below the largest f seen (M), then backward
// until the same happens or it meets the forward stop. Every corner not visited lies on the
// boundary between the two stops, where g is at most the larger g of the stops (the arc between
// them holds no point above both, or one of the stops would lie between the largest g and a
// visited corner above it, on a monotonic stretch). A stop has g < M - 2 e, so every corner
// left out has f < M - e: the largest f is among the visited corners.
//
// Convexity is decided on the float corners: an edge worked out as a difference in double is
// within 2^-53 of the exact one in each part, so a turn worked out above 2^-48 (|ex fy| +
// |ey fx|) is certainly a left turn; with every turn to the left, the edges' directions go
// round once exactly when once an edge below the real axis (by its sign, which is exact) is
// followed by one that is not.

namespace solbound {
namespace {

bool certainlyConvex(std::span<const Complex> corners) {
  const std::size_t n = corners.size();
  if (n < 3) return false;
  int turnsRound = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Complex a = corners[i];
    const Complex b = corners[(i + 1) % n];
    const Complex c = corners[(i + 2) % n];
    const double ex = double(b.re) - a.re;
    const double ey = double(b.im) - a.im;
    const double fx = double(c.re) - b.re;
    const double fy = double(c.im) - b.im;
    const double across = ex * fy - ey * fx;
    if (!(across > 0x1p-48 * (std::fabs(ex * fy) + std::fabs(ey * fx)))) return false;
    if (ey < 0.0 && fy >= 0.0) ++turnsRound;
  }
  return turnsRound == 1;
}

}  // namespace

CornerSupport::CornerSupport(std::span<const Complex> corners,
                             std::span<const ExactComplex> offsets) {
  count_ = static_cast<int>(std::min<std::size_t>(offsets.size(), kMaxCorners));
  for (int k = 0; k < count_; ++k) {
    offset_[k] = offsets[std::size_t(k)];
    reach_ = std::max(reach_, std::fabs(offset_[k].real()) + std::fabs(offset_[k].imag()));
  }
  convex_ = corners.size() == offsets.size() && certainlyConvex(corners) && std::isfinite(reach_);
}

double CornerSupport::alongEveryCorner(ExactComplex u) const {
  double farthest = -std::numeric_limits<double>::infinity();
  for (int k = 0; k < count_; ++k) farthest = std::max(farthest, dot(offset_[k], u));
  return farthest;
}

double CornerSupport::along(ExactComplex u, int start) const {
  const double e = 0x1p-48 * reach_ * (std::fabs(u.real()) + std::fabs(u.imag()));
  if (!convex_ || start < 0 || start >= count_ || !std::isfinite(e)) return alongEveryCorner(u);
  double best = dot(offset_[start], u);
  int forward = 0;
  for (int step = 1; step < count_; ++step) {
    const double f = dot(offset_[(start + step) % count_], u);
    best = std::max(best, f);
    forward = step;
    if (f < best - 3.0 * e) break;
  }
  for (int step = 1; step < count_ - forward; ++step) {
    const double f = dot(offset_[(start - step + count_) % count_], u);
    best = std::max(best, f);
    if (f < best - 3.0 * e) break;
  }
  // The sign of a zero depends on the order in which the corners are taken.
  return best == 0.0 ? alongEveryCorner(u) : best;
}

}  // namespace solbound
