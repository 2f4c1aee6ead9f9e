#include "summary/standardUncertainty.hpp"

namespace solbound {
namespace {

/// Second moments of the real and imaginary parts, accumulated in double precision.
struct Moments {
  double xx = 0.0;
  double xy = 0.0;
  double yy = 0.0;

  /// Adds weight * s s' for the segment vector s.
  void addSegment(Complex s, double weight) {
    const double x = s.re;
    const double y = s.im;
    xx += weight * x * x;
    xy += weight * x * y;
    yy += weight * y * y;
  }
};

constexpr double kTwoSided = 1.0 / 3.0;   // variance of the uniform distribution on [-1, 1]
constexpr double kOneSided = 1.0 / 12.0;  // variance of the uniform distribution on [0, 1]

}  // namespace

StandardUncertainty computeStandardUncertainty(const Contributions& contributions) {
  Moments m;
  for (const Complex s : contributions.twoSided) m.addSegment(s, kTwoSided);
  const Complex s = contributions.shortMagnitude;
  const Complex o = contributions.openMagnitude;
  m.addSegment(s, kOneSided);
  m.addSegment(o, kOneSided);
  const double radius = contributions.discRadius;
  const double discVariance = radius * radius / 4.0;

  StandardUncertainty u;
  u.meanOffset = {rnd((double(s.re) + o.re) / 2.0), rnd((double(s.im) + o.im) / 2.0)};
  u.varianceReal = rnd(m.xx + discVariance);
  u.covariance = rnd(m.xy);
  u.varianceImaginary = rnd(m.yy + discVariance);
  return u;
}

}  // namespace solbound
