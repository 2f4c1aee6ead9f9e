#include "summary/sampleGroup.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

// The bounds of an arc's samples: every sample lies within rho + r of the centre and within r
// of the arc from phi_0 to phi_30 (sampleGroup.hpp); an arc longer than 3 radians is bounded by
// its circle, a shorter one by its ends, its corner's direction and its tangent points.

namespace solbound::sampleGroups {
namespace {

/// Whether the disc of radius `radius` around (x, y) keeps clear of the keys' cut, the negative
/// real half-axis (`side` 1) or the positive one (`side` -1): it lies above or below the real
/// axis, or it meets the axis only at side x > 0 (its chord on the axis, worked out within
/// 2^-50 (|x| + radius), ends short of the origin).
bool discClearOfCut(double side, double x, double y, double radius) {
  if (std::fabs(y) > radius) return true;
  const double halfChord = std::sqrt(std::max(0.0, (radius - y) * (radius + y)));
  return side * x - halfChord > 0x1p-48 * (std::fabs(x) + radius);
}

/// Bounds of an arc whose samples span more than 3 radians: a long arc lies within its circle.
void boundLongArc(bool anglesNeeded, double centreDistance, double slack, Group& g) {
  const double reach = g.rho + g.radius + slack;
  g.magnitudeLow = centreDistance - reach;
  g.magnitudeHigh = centreDistance + reach;
  if (!anglesNeeded) return;
  const bool clear = g.side * g.x0 > reach || std::fabs(g.y0) > reach;
  const double spread = angleSpread(reach, centreDistance * (1.0 - 0x1p-49));
  if (clear && spread < kInfinity) {
    const double k = orientedKey(g.side, g.x0, g.y0);
    g.keyLow = k - spread - 0x1p-47;
    g.keyHigh = k + spread + 0x1p-47;
  }
}

/// A short arc's two end points, and its end directions e0 and e1 (counter-clockwise), worked
/// out within 2^-44.5.
struct ShortArc {
  double e0x = 0.0;
  double e0y = 0.0;
  double e1x = 0.0;
  double e1y = 0.0;
  double p0x = 0.0;
  double p0y = 0.0;
  double p1x = 0.0;
  double p1y = 0.0;

  /// A direction d lies on the arc exactly when cross(e0, d) >= 0 and cross(d, e1) >= 0; it is
  /// taken to where those are not clearly negative.
  bool mayHoldDirection(double dx, double dy) const {
    const double margin = 0x1p-40 * (std::fabs(dx) + std::fabs(dy));
    return e0x * dy - e0y * dx >= -margin && dx * e1y - dy * e1x >= -margin;
  }
};

ShortArc shortArcOf(float first, float last, const Group& g) {
  ShortArc a;
  roughCosineAndSine(first, a.e0x, a.e0y);
  roughCosineAndSine(last, a.e1x, a.e1y);
  if (last < first) {
    std::swap(a.e0x, a.e1x);
    std::swap(a.e0y, a.e1y);
  }
  a.p0x = g.x0 + g.rho * a.e0x;
  a.p0y = g.y0 + g.rho * a.e0y;
  a.p1x = g.x0 + g.rho * a.e1x;
  a.p1y = g.y0 + g.rho * a.e1y;
  return a;
}

/// The key range of a short arc seen from the origin outside its circle (centre at
/// `centreDistance`), its samples within `apart` of the exact arc.
void boundShortArcKeys(const ShortArc& a, double centreDistance, double apart, Group& g) {
  const double side = g.side;
  const double rho = g.rho;
  // Seen from the origin (outside the circle), the angle of a point moving along the circle
  // turns one way between the two tangent points C + rho e, C.e = -rho, and the other way
  // beyond them; so over the arc it lies between the angles of its ends and of the tangent
  // points the arc reaches. The arc lies within the disc on its chord (the point at angle psi
  // from its middle is rho sqrt(1 - 2 cos psi cos(D/2) + cos^2(D/2)) from the chord's middle, at
  // most half the chord), which must keep clear of the keys' cut.
  const double mx = 0.5 * (a.p0x + a.p1x);
  const double my = 0.5 * (a.p0y + a.p1y);
  const double halfChord =
      0.5 * std::sqrt((a.p1x - a.p0x) * (a.p1x - a.p0x) + (a.p1y - a.p0y) * (a.p1y - a.p0y));
  const double reach = halfChord + 2.0 * apart;
  // Or the whole circle, widened as much, keeps clear of the cut.
  const bool clear = side * mx > reach || std::fabs(my) > reach ||
                     discClearOfCut(side, g.x0, g.y0, rho + 2.0 * apart);
  const double spread = angleSpread(apart + rho * 0x1p-44, g.magnitudeLow);
  if (!clear || !(spread < kInfinity)) return;
  const double k0 = orientedKey(side, a.p0x, a.p0y);
  const double k1 = orientedKey(side, a.p1x, a.p1y);
  double low = std::min(k0, k1);
  double high = std::max(k0, k1);
  const double cx = g.x0 / centreDistance;
  const double cy = g.y0 / centreDistance;
  const double along = -rho / centreDistance;
  const double across = std::sqrt((centreDistance - rho) * (centreDistance + rho)) / centreDistance;
  for (const double turn : {1.0, -1.0}) {
    const double ex = along * cx - turn * across * cy;
    const double ey = along * cy + turn * across * cx;
    if (!a.mayHoldDirection(ex, ey)) continue;
    const double k = orientedKey(side, g.x0 + rho * ex, g.y0 + rho * ey);
    low = std::min(low, k);
    high = std::max(high, k);
  }
  g.keyLow = low - spread - 0x1p-47;
  g.keyHigh = high + spread + 0x1p-47;
}

}  // namespace

bool makeArcGroup(const CornerArc& arc, bool anglesNeeded, Group& g) {
  if (!bounded(arc.centreRe, kLargestCoordinate) || !bounded(arc.centreIm, kLargestCoordinate) ||
      !(arc.radius >= 0.0F && arc.radius <= kLargestCoordinate) ||
      !bounded(arc.startAngle, kLargestAngle) || !bounded(arc.endAngle, kLargestAngle)) {
    return false;
  }
  const float sweep = arcSweep(arc);
  g.isArc = true;
  g.x0 = arc.centreRe;
  g.y0 = arc.centreIm;
  g.rho = arc.radius;
  g.phi0 = arc.startAngle;
  g.h = double(sweep) / kBoundarySteps;
  // With no radius or no sweep every sample is the same point (up to the sign of a zero
  // coordinate, which changes neither magnitude nor angle off the origin).
  g.singlePoint = arc.radius == 0.0F || sweep == 0.0F;
  const double kx = std::fabs(g.x0) + g.rho;
  const double ky = std::fabs(g.y0) + g.rho;
  const double phaseError = 0x1p-23 * (std::fabs(g.phi0) + std::fabs(double(sweep))) + 0x1p-140;
  g.radius = 0x1p-22 * (kx + ky) + g.rho * (0x1p-38 + phaseError) + 0x1p-139;
  const double slack = 0x1p-48 * (kx + ky);
  const double rho = g.rho;
  const double centreDistance = std::sqrt(g.x0 * g.x0 + g.y0 * g.y0);
  const float first = arcPhase(arc, sweep, 0);
  const float last = arcPhase(arc, sweep, kBoundarySteps);
  if (!(std::fabs(double(last) - first) <= 3.0)) {
    boundLongArc(anglesNeeded, centreDistance, slack, g);
    return true;
  }
  // The samples lie on the arc from angle phi_0 to phi_30, under 3 < pi apart.
  const ShortArc a = shortArcOf(first, last, g);
  // Points worked out here are within rho 2^-44 + 2 u k of the exact ones, and every sample within
  // r of an exact point of the arc.
  const double apart = g.radius + slack + rho * 0x1p-42;
  // Along the arc |P|^2 = |C|^2 + rho^2 + 2 rho |C| cos(phi - gamma), gamma the direction of C:
  // its largest value is at gamma and its smallest at gamma + pi where the arc reaches them,
  // otherwise at an end.
  const double m0 = std::sqrt(a.p0x * a.p0x + a.p0y * a.p0y);
  const double m1 = std::sqrt(a.p1x * a.p1x + a.p1y * a.p1y);
  g.magnitudeHigh =
      (a.mayHoldDirection(g.x0, g.y0) ? centreDistance + rho : std::max(m0, m1)) + apart;
  g.magnitudeLow =
      (a.mayHoldDirection(-g.x0, -g.y0) ? centreDistance - rho : std::min(m0, m1)) - apart;
  if (anglesNeeded && centreDistance > rho * (1.0 + 0x1p-20) + apart) {
    boundShortArcKeys(a, centreDistance, apart, g);
  }
  return true;
}

}  // namespace solbound::sampleGroups
