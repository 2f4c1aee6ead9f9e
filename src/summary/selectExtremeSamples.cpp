#include "summary/selectExtremeSamples.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "summary/boundarySamples.hpp"
#include "summary/directionKey.hpp"

// Which samples can hold an extreme, and why the others cannot.
//
// Magnitude. A sample's magnitude is rnd(sqrt(fl(x^2 + y^2))) of its float coordinates: x^2 and
// y^2 are exact in double, and the rounded sum, the root and rnd are all non-decreasing, so a
// sample whose exact distance |s| from the origin is smaller than another's has a magnitude no
// larger. A sample is left out of the largest magnitude when an upper bound of its |s| lies below
// a lower bound of another sample's |s| that is kept, and likewise for the smallest.
//
// Angle. The angle is rnd(atan2(y, x)) with the C library's atan2 within 2^-51 of the true angle
// theta(s) (one unit in the last place, angles up to pi; the quick arctangent gives the same
// bits). Where theta(s) > theta(w) + 2^-50, the rounded angle of s is no smaller than that of w.
// Angles are compared through a direction key instead of an arctangent: for theta in (-pi, pi)
//   k = y / (x + y) (first quadrant), 1 - x / (y - x) (second), y / (x - y) (fourth),
//       x / (-x - y) - 1 (third),
// so that k = tan / (1 + tan) of the angle within a quadrant. Its derivative in theta is
// 1 / (|cos| + |sin|)^2, between 1/2 and 1: k is strictly increasing, continuous across the axes
// and changes no more than theta does. A key difference above 2^-46 therefore means an angle
// difference above 2^-46, which rules the rounded angles' order as above; one division and one
// addition make the computed key err by under 2^-50, and 2^-47 is allowed. Only points off the
// origin and away from the negative real axis (where theta jumps from pi to -pi) get a key.
// A sample within distance r of a point P with |P| >= d > 2 r has an angle within
// asin(r / |P|) <= 1.05 r / d of P's (asin is convex; asin(1/2) = 0.5236 < 1.05 / 2), and when
// the disc of radius r around P keeps clear of the negative real half-axis, its key lies within
// the same amount of P's.
//
// Where the samples are. u = 2^-53.
//  - Edge from A with length L and direction (ux, uy), all floats: sample t is
//    rnd(fl(fl(tL ux) / 30) + A.re), tL ux being exact (5 + 24 + 24 bits), and likewise for y.
//    Against the exact point E_t = A + (t/30) L u it is off by the two double roundings (at most
//    2.1 u Kx) and the rounding to float (2^-24 Kx (1 + 3u), or 2^-150 below the normal range),
//    Kx = |A.re| + L |ux| bounding every |E_t.x|. The approximation A + t fl(L ux / 30) worked out
//    here is within 3.1 u Kx of E_t. So r = 2^-22 (Kx + Ky) + 2^-139 bounds the distance between
//    a sample and its approximation, and between a sample and the segment S from A to
//    A + L u. Along S (which does not pass through the origin) the angle is monotonic; where S
//    keeps clear of the negative real axis its keys lie between those of its two ends.
//    t = 0 gives A itself; a zero-length edge has A as its only sample.
//  - Arc of centre C, radius rho, start angle a0 and sweep D (floats): sample t lies at the float
//    angle phi_t = rnd(fl(fl(tD) / 30) + a0), which is within 2^-23.9 (|a0| + |D|) + 2^-150 of
//    psi_t = a0 + tD/30 and is non-decreasing (or non-increasing) in t; its point is
//    rnd(fl(fl(cos(phi_t) rho) + C.re)) with the library's cosine within 2^-52, which is within
//    2^-23.9 Kx + 2^-150 of C.re + rho cos(phi_t), Kx = |C.re| + rho. The approximation here
//    turns (cos a0, sin a0) by (cos h, sin h), h = fl(D / 30), both from polynomials within
//    2^-45 (roughCosineAndSine), once per sample: each turn in double adds under 2^-44.4 (the
//    turning vector's error and the product's roundings), so after 30 turns the unit vector is
//    within 2^-39.4 of the direction psi_t (h's own rounding adds u |D|). Then
//    r = 2^-22 (Kx + Ky) + rho (2^-38 + 2^-23 (|a0| + |D|) + 2^-140) + 2^-139 bounds the
//    distance between a sample and its approximation. Every sample lies within rho + r of C,
//    and within r of the arc from phi_0 to phi_30.
//  - Every bound worked out from these (a distance, a key, a spread) is widened by far more than
//    its own rounding: magnitudes by the factor 1 +- 2^-49 and the slack terms below, keys by
//    2^-47.
//
// Selection, for each wanted extreme (largest and smallest magnitude; smallest and largest key,
// when angles are wanted): every edge and arc first gets a bound over all its samples: an edge
// from its segment (the nearest point, the ends), an arc from its ends, the direction of its
// corner and its tangent points seen from the origin (a sweep up to 3), or from its circle (a
// longer one). The most promising one is then bounded sample by sample from the
// approximations, and the best bound that one of its samples certainly reaches becomes the
// threshold; every other edge or arc whose overall bound does not rule it out is bounded sample
// by sample in turn and may raise the threshold. A sample is kept where its bound does not rule
// it out against the final threshold, which itself comes from a kept sample; so every sample
// left out has a value no better than some kept one, and the extremes of the kept samples are
// the extremes of all 31 samples of every edge and arc, up to the sign of a zero angle (which
// the caller checks for).
//
// Across the negative real axis (selectSamplesAcrossTheNegativeRealAxis). The keys are turned by
// a half turn, k'(s) = k(-s), so that their cut lies on the positive real axis: every edge, arc
// and sample must then keep clear of that half-axis instead (an edge that crosses the real axis
// does so where its points within m of the axis lie within m |vx| / |vy| of the crossing; an
// arc's samples lie in the disc of radius rho + 2 (their error) around its centre). Along the
// directions from just above the positive real axis round to just below it, k' increases from
// -2 to 2; k' is 0 on the negative real axis, -1 on the positive and 1 on the negative imaginary
// half-axis, and |k'(a) - k'(b)| <= |angle(a) - angle(b)|. What the passes work out from the
// rounded angles a = rnd(atan2(y, x)) of their samples, with P and H the floats pi and pi / 2
// (both above the true values, by 8.7e-8 and 4.4e-8):
//  - whether a pass looks across the axis: its smallest angle in (-P, -H) and its largest in
//    (H, P]. That is: some angle below -H, some angle above H, and no angle equal to -P (the
//    angles of the directions within 3.2e-8 below the negative real axis, which round to -P);
//  - the ends it finds there: its largest angle in (-P, -H) and its smallest in (H, P];
//  - the smallest and largest angle on the result value's side (an angle more than pi from the
//    result phase p moved by a whole turn towards it), taken over both passes;
//  - the magnitudes.
// Where the range is then written across the axis, the phase bounds are made of these alone
// (the caller checks that it is). A sample whose k' lies in (d, 1 - d), d = 2^-20, has its true
// angle in (-pi + d, -pi/2 - d), so a in (-P, -H) (a is within 2^-23 of the angle); in
// (-1 + d, -d), a in (H, P]; below -d or above 1 + d, a is not in (-P, -H); above d or below
// -1 - d, a is not in (H, P]. The largest angle of a pass in (-P, -H) is then kept like an
// extreme of the keys, with the threshold set only by samples certainly in the window and every
// sample kept that may lie in it and is not ruled out; so too the smallest in (H, P]. Every
// sample whose k' may lie within d of 0 is kept: that covers every sample that may round to -P.
// A pass of the kept samples then has an angle below -H exactly where the whole pass has (the
// largest in (-P, -H) or a sample at -P is kept), an angle above H likewise, an angle -P
// likewise, and the same ends.
// On the result value's side: with p in the second quadrant (H < p <= P) an angle a moves when
// a - p < -P, which every angle in the third quadrant does, and an angle a >= 0 never does; if
// every sample's k' lies below k(R) - 2^-19 (R the result value, k(R) the key of its direction,
// the direction half a turn from -R in k'), its angle lies more than 2^-19 - 2^-22 below p - pi,
// so every sample below the real axis moves. The moved angles, rnd(a + 2 pi), start at
// rnd(-P + 2 pi) = P, above every angle that does not move, so the moved value is
// non-decreasing in k' over all samples, and the smallest and largest k' (kept as above) hold
// its extremes. The same holds in the third quadrant (-P <= p < -H) with every k' above
// k(R) + 2^-19 and the angles above the axis moved by a whole turn downwards.
// The arcs whose samples are all one point give sample 0 for them all, except those of no
// radius centred on the real axis, whose samples may differ in the sign of a zero imaginary
// part and so have the angle pi or -pi.
//
// No sample can be a contact with the origin, which would end a pass early and change the
// rules: a contact needs |x| and |y| below 1e-7, so |s| < 1.42e-7, and every sample is shown to
// lie beyond 1.5e-7. Coordinates, radii and angles are finite and bounded, so no sample is NaN.

namespace solbound {
namespace {

constexpr double kClearance = 1.5e-7;
constexpr double kLargestCoordinate = 0x1p40;
constexpr double kLargestAngle = 64.0;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kKeyMargin = 0x1p-46;   // angles this far apart round in order
constexpr double kTurnMargin = 0x1p-19;  // keys this far from a half turn off the result phase

/// The key of (x, y) with the cut on the negative real axis (`side` 1) or, turned by a half
/// turn, on the positive real axis (`side` -1): the key of (side x, side y). Negation is exact.
double orientedKey(double side, double x, double y) {
  return directionKey(side * x, side * y);
}

/// Bound of the angle under which a disc of radius r appears from the origin, its centre at
/// least d away; infinite unless d > 2 r.
double angleSpread(double r, double d) {
  if (!(d > 2.0 * r)) return kInfinity;
  return 1.05 * r / d;
}

/// Whether the disc of radius `radius` around (x, y) keeps clear of the keys' cut, the negative
/// real half-axis (`side` 1) or the positive one (`side` -1): it lies above or below the real
/// axis, or it meets the axis only at side x > 0 (its chord on the axis, worked out within
/// 2^-50 (|x| + radius), ends short of the origin).
bool discClearOfCut(double side, double x, double y, double radius) {
  if (std::fabs(y) > radius) return true;
  const double halfChord = std::sqrt(std::max(0.0, (radius - y) * (radius + y)));
  return side * x - halfChord > 0x1p-48 * (std::fabs(x) + radius);
}

bool bounded(double value, double limit) {
  return std::fabs(value) <= limit;  // false for NaN
}

/// One edge or arc: bounds over all its samples and, once refined, sample by sample.
struct Group {
  double side = 1.0;  // the keys' cut: 1 on the negative real axis, -1 on the positive one
  bool isArc = false;
  int row = 0;
  int samples = kBoundarySamples;
  double radius = 0.0;  // r: every sample lies within r of its approximation
  double magnitudeLow = 0.0;
  double magnitudeHigh = 0.0;
  double keyLow = -kInfinity;
  double keyHigh = kInfinity;
  // The approximations: an edge from (x0, y0) in steps (sx, sy); an arc of centre (x0, y0),
  // radius rho, from angle phi0 in steps h.
  double x0 = 0.0;
  double y0 = 0.0;
  double sx = 0.0;
  double sy = 0.0;
  double rho = 0.0;
  double phi0 = 0.0;
  double h = 0.0;
  bool singlePoint = false;  // every sample is the same point
  bool refined = false;
  bool keysWorkedOut = false;
  bool sampleKeysKnown = false;
  double nearest = kInfinity;  // the smallest magnitude of an approximation
  double keySpread = kInfinity;
  double x[kBoundarySamples];  // the approximations
  double y[kBoundarySamples];
  double magnitude[kBoundarySamples];
  double key[kBoundarySamples];
};

/// The group of a zero-length edge: its only sample is A itself; only the roundings of the
/// bounds remain.
void boundSinglePointEdge(bool anglesNeeded, Group& g) {
  const double side = g.side;
  g.samples = 1;
  g.radius = 0x1p-139;
  const double m = std::sqrt(g.x0 * g.x0 + g.y0 * g.y0);
  g.magnitudeLow = m * (1.0 - 0x1p-49) - g.radius;
  g.magnitudeHigh = m * (1.0 + 0x1p-49) + g.radius;
  const double spread = angleSpread(g.radius, m * (1.0 - 0x1p-49));
  if (anglesNeeded && (side * g.x0 > g.radius || std::fabs(g.y0) > g.radius) &&
      spread < kInfinity) {
    const double k = orientedKey(side, g.x0, g.y0);
    g.keyLow = k - spread - 0x1p-47;
    g.keyHigh = k + spread + 0x1p-47;
  }
}

/// The key range of an edge from (x0, y0) to its end (ex, ey) along (vx, vy), its samples within
/// `m` of the segment and none nearer the origin than `nearest`; left open where the segment,
/// so widened, may reach the keys' cut.
void boundEdgeKeys(double vx, double vy, double ex, double ey, double m, double nearest, Group& g) {
  const double side = g.side;
  // The segment, widened by r, keeps clear of the keys' cut: it lies above or below the real
  // axis, or in the half-plane away from the cut.
  bool clear =
      std::min(g.y0, ey) > m || std::max(g.y0, ey) < -m || std::min(side * g.x0, side * ex) > m;
  if (!clear && std::min(g.y0, ey) < -m && std::max(g.y0, ey) > m) {
    // It crosses the real axis at x_c = x0 - y0 vx / vy (worked out within 2^-50 (|x0| + |vx|));
    // its points within m of the axis lie within m |vx| / |vy| of that crossing.
    const double crossing = g.x0 - g.y0 * (vx / vy);
    const double reach =
        m + m * std::fabs(vx) / std::fabs(vy) + 0x1p-50 * (std::fabs(g.x0) + std::fabs(vx));
    clear = side * crossing > reach;
  }
  const double spread = angleSpread(m, nearest);
  if (clear && spread < kInfinity) {
    const double k0 = orientedKey(side, g.x0, g.y0);
    const double k1 = orientedKey(side, ex, ey);
    g.keyLow = std::min(k0, k1) - spread - 0x1p-47;
    g.keyHigh = std::max(k0, k1) + spread + 0x1p-47;
  }
}

bool makeEdgeGroup(Complex a, Complex b, bool anglesNeeded, Group& g) {
  for (const float v : {a.re, a.im, b.re, b.im}) {
    if (!bounded(v, kLargestCoordinate)) return false;
  }
  const EdgeLine line = edgeLine(a, b);
  g.x0 = a.re;
  g.y0 = a.im;
  if (line.length == 0.0F) {
    boundSinglePointEdge(anglesNeeded, g);
    return true;
  }
  const double vx = double(line.length) * line.ux;  // exact
  const double vy = double(line.length) * line.uy;
  const double k = std::fabs(g.x0) + std::fabs(vx) + std::fabs(g.y0) + std::fabs(vy);
  g.radius = 0x1p-22 * k + 0x1p-139;
  g.sx = vx / kBoundarySteps;
  g.sy = vy / kBoundarySteps;
  const double ex = g.x0 + vx;
  const double ey = g.y0 + vy;
  // The point of the segment nearest the origin; its computed distance is within 6 u k of the
  // true one (the foot's parameter is off by at most 3 u |A| / |v|).
  const double along = std::clamp(-(g.x0 * vx + g.y0 * vy) / (vx * vx + vy * vy), 0.0, 1.0);
  const double fx = g.x0 + along * vx;
  const double fy = g.y0 + along * vy;
  const double slack = 0x1p-46 * k;
  const double nearest = std::sqrt(fx * fx + fy * fy) - slack;
  g.magnitudeLow = nearest - g.radius;
  g.magnitudeHigh = std::max(std::sqrt(g.x0 * g.x0 + g.y0 * g.y0), std::sqrt(ex * ex + ey * ey)) +
                    slack + g.radius;
  if (anglesNeeded) boundEdgeKeys(vx, vy, ex, ey, g.radius + slack, nearest, g);
  return true;
}

/// Cosine and sine of phi, |phi| <= 64, each within 2^-45 of the true value: phi less the
/// nearest multiple k pi/2 (|k| <= 41) is r, |r| <= pi/4, within 2^-46.4 of the exact difference
/// (the product k pi/2 rounded, pi/2 rounded to double, the difference rounded); the Taylor
/// polynomials through r^15 and r^16 leave out under 2^-54, and their rounded coefficients and
/// evaluation cost under 2^-49.
void roughCosineAndSine(double phi, double& c, double& s) {
  constexpr double kHalfPiDouble = 0x1.921fb54442d18p+0;
  const double k = std::nearbyint(phi * (1.0 / kHalfPiDouble));
  const double r = phi - k * kHalfPiDouble;
  const double r2 = r * r;
  const double sine =
      r * (1.0 + r2 * (-1.0 / 6 +
                       r2 * (1.0 / 120 + r2 * (-1.0 / 5040 +
                                               r2 * (1.0 / 362880 +
                                                     r2 * (-1.0 / 39916800 +
                                                           r2 * (1.0 / 6227020800 +
                                                                 r2 * (-1.0 / 1307674368000))))))));
  const double cosine =
      1.0 +
      r2 * (-1.0 / 2 +
            r2 * (1.0 / 24 +
                  r2 * (-1.0 / 720 +
                        r2 * (1.0 / 40320 +
                              r2 * (-1.0 / 3628800 + r2 * (1.0 / 479001600 +
                                                           r2 * (-1.0 / 87178291200 +
                                                                 r2 * (1.0 / 20922789888000))))))));
  switch (static_cast<int>(k) & 3) {
    case 0:
      c = cosine;
      s = sine;
      break;
    case 1:
      c = -sine;
      s = cosine;
      break;
    case 2:
      c = -cosine;
      s = -sine;
      break;
    default:
      c = sine;
      s = -cosine;
      break;
  }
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

/// Works out the approximations of the group's samples and their magnitudes.
void refine(Group& g) {
  if (g.refined) return;
  g.refined = true;
  auto take = [&](int t, double x, double y) {
    g.x[t] = x;
    g.y[t] = y;
    g.magnitude[t] = std::sqrt(x * x + y * y);
    g.nearest = std::min(g.nearest, g.magnitude[t]);
  };
  if (!g.isArc) {
    for (int t = 0; t < g.samples; ++t) take(t, g.x0 + t * g.sx, g.y0 + t * g.sy);
  } else {
    double zx = 0.0;
    double zy = 0.0;
    double wx = 0.0;
    double wy = 0.0;
    roughCosineAndSine(g.phi0, zx, zy);
    roughCosineAndSine(g.h, wx, wy);
    for (int t = 0; t < g.samples; ++t) {
      take(t, g.x0 + g.rho * zx, g.y0 + g.rho * zy);
      const double turned = zx * wx - zy * wy;
      zy = zx * wy + zy * wx;
      zx = turned;
    }
  }
}

/// The keys of the refined group's samples, known where every sample's disc of radius r keeps
/// clear of the origin and of the keys' cut.
void refineKeys(Group& g) {
  if (g.keysWorkedOut) return;
  g.keysWorkedOut = true;
  const double r = g.radius;
  const double side = g.side;
  bool clear = true;
  for (int t = 0; t < g.samples; ++t) {
    clear = clear && (side * g.x[t] > r || std::fabs(g.y[t]) > r);
    g.key[t] = orientedKey(side, g.x[t], g.y[t]);
  }
  g.keySpread = angleSpread(r, g.nearest * (1.0 - 0x1p-49));
  g.sampleKeysKnown = clear && g.keySpread < kInfinity;
}

double sampleMagnitudeLow(const Group& g, int t) {
  return g.magnitude[t] * (1.0 - 0x1p-49) - g.radius;
}
double sampleMagnitudeHigh(const Group& g, int t) {
  return g.magnitude[t] * (1.0 + 0x1p-49) + g.radius;
}
double sampleKeyLow(const Group& g, int t) {
  return g.key[t] - g.keySpread - 0x1p-47;
}
double sampleKeyHigh(const Group& g, int t) {
  return g.key[t] + g.keySpread + 0x1p-47;
}

enum class Extreme { kLargestMagnitude, kSmallestMagnitude, kSmallestKey, kLargestKey };

template <Extreme e>
constexpr bool kIsKey = e == Extreme::kSmallestKey || e == Extreme::kLargestKey;
template <Extreme e>
constexpr bool kIsLargest = e == Extreme::kLargestMagnitude || e == Extreme::kLargestKey;

/// The bound on the extreme's side over all samples of the group (its best possible value).
template <Extreme e>
double groupBest(const Group& g) {
  if constexpr (e == Extreme::kLargestMagnitude) return g.magnitudeHigh;
  if constexpr (e == Extreme::kSmallestMagnitude) return g.magnitudeLow;
  if constexpr (e == Extreme::kSmallestKey) return g.keyLow;
  if constexpr (e == Extreme::kLargestKey) return g.keyHigh;
}

/// The bound on the extreme's side for one sample (its best possible value).
template <Extreme e>
double sampleBest(const Group& g, int t) {
  if constexpr (e == Extreme::kLargestMagnitude) return sampleMagnitudeHigh(g, t);
  if constexpr (e == Extreme::kSmallestMagnitude) return sampleMagnitudeLow(g, t);
  if constexpr (e == Extreme::kSmallestKey) return sampleKeyLow(g, t);
  if constexpr (e == Extreme::kLargestKey) return sampleKeyHigh(g, t);
}

/// The bound on the other side for one sample: a value the sample certainly reaches.
template <Extreme e>
double sampleReached(const Group& g, int t) {
  if constexpr (e == Extreme::kLargestMagnitude) return sampleMagnitudeLow(g, t);
  if constexpr (e == Extreme::kSmallestMagnitude) return sampleMagnitudeHigh(g, t);
  if constexpr (e == Extreme::kSmallestKey) return sampleKeyHigh(g, t);
  if constexpr (e == Extreme::kLargestKey) return sampleKeyLow(g, t);
}

/// Whether a best possible value `best` cannot beat a value `threshold` that some kept sample
/// reaches.
template <Extreme e>
bool ruledOut(double best, double threshold) {
  const double margin = kIsKey<e> ? kKeyMargin : 0.0;
  if constexpr (kIsLargest<e>) return best < threshold - margin;
  return best > threshold + margin;
}

template <Extreme e>
bool isBetter(double a, double b) {
  if constexpr (kIsLargest<e>) return a > b;
  return a < b;
}

/// A range of keys: the samples whose keys certainly lie inside, further than kWindowMargin from
/// both ends, and those whose keys may lie inside.
struct Window {
  double low = -kInfinity;
  double high = kInfinity;
};
constexpr double kWindowMargin = 0x1p-20;

bool certainlyInside(const Window& w, double keyLow, double keyHigh) {
  return keyLow > w.low + kWindowMargin && keyHigh < w.high - kWindowMargin;
}
bool certainlyOutside(const Window& w, double keyLow, double keyHigh) {
  return keyHigh < w.low - kWindowMargin || keyLow > w.high + kWindowMargin;
}

/// Refines the groups first..end - 1 that may hold the extreme among the samples whose keys lie
/// in `window` (every key for the magnitudes) and keeps the samples that may hold it; false where
/// the keys of a group that may hold it are not known.
template <Extreme e>
int mostPromisingGroup(const Group* groups, int begin, int end) {
  int best = begin;
  for (int k = begin + 1; k < end; ++k) {
    if (isBetter<e>(groupBest<e>(groups[k]), groupBest<e>(groups[best]))) best = k;
  }
  return best;
}

/// The threshold after the samples of `g` that certainly count: for the keys, only a sample
/// certainly inside the window sets it.
template <Extreme e>
double thresholdAfterSamples(const Group& g, const Window& window, double threshold) {
  for (int t = 0; t < g.samples; ++t) {
    if constexpr (kIsKey<e>) {
      if (!certainlyInside(window, sampleKeyLow(g, t), sampleKeyHigh(g, t))) continue;
    }
    const double reached = sampleReached<e>(g, t);
    if (isBetter<e>(reached, threshold)) threshold = reached;
  }
  return threshold;
}

/// The samples of `g` (a bit each) that `threshold` cannot rule out.
template <Extreme e>
std::uint32_t samplesNotRuledOut(const Group& g, const Window& window, double threshold) {
  std::uint32_t mask = 0;
  for (int t = 0; t < g.samples; ++t) {
    if constexpr (kIsKey<e>) {
      if (certainlyOutside(window, sampleKeyLow(g, t), sampleKeyHigh(g, t))) continue;
    }
    if (!ruledOut<e>(sampleBest<e>(g, t), threshold)) mask |= std::uint32_t{1} << t;
  }
  return mask;
}

/// Refines the groups first..end - 1 that may hold the extreme among the samples whose keys lie
/// in `window` (every key for the magnitudes) and keeps the samples that may hold it; false where
/// the keys of a group that may hold it are not known.
template <Extreme e>
bool keepExtreme(Group* groups, int begin, int end, const Window& window, std::uint32_t* kept) {
  if (begin >= end) return true;
  double threshold = kIsLargest<e> ? -kInfinity : kInfinity;
  bool mayHold[2 * kMaxCorners] = {};
  auto take = [&](int k) {
    Group& g = groups[k];
    if (mayHold[k] || ruledOut<e>(groupBest<e>(g), threshold)) return true;
    if constexpr (kIsKey<e>) {
      if (certainlyOutside(window, g.keyLow, g.keyHigh)) return true;
    }
    mayHold[k] = true;
    refine(g);
    if constexpr (kIsKey<e>) {
      refineKeys(g);
      if (!g.sampleKeysKnown) return false;
    }
    threshold = thresholdAfterSamples<e>(g, window, threshold);
    return true;
  };
  if (!take(mostPromisingGroup<e>(groups, begin, end))) return false;
  for (int k = begin; k < end; ++k) {
    if (!take(k)) return false;
  }
  for (int k = begin; k < end; ++k) {
    if (mayHold[k]) kept[k] |= samplesNotRuledOut<e>(groups[k], window, threshold);
  }
  return true;
}

/// Keeps every sample whose key may lie within kWindowMargin of 0; false where the keys of a
/// group that may hold one are not known.
bool keepNearZeroKey(Group* groups, int count, std::uint32_t* kept) {
  const Window zero{0.0, 0.0};
  for (int k = 0; k < count; ++k) {
    Group& g = groups[k];
    if (certainlyOutside(zero, g.keyLow, g.keyHigh)) continue;
    refine(g);
    refineKeys(g);
    if (!g.sampleKeysKnown) return false;
    for (int t = 0; t < g.samples; ++t) {
      if (!certainlyOutside(zero, sampleKeyLow(g, t), sampleKeyHigh(g, t))) {
        kept[k] |= std::uint32_t{1} << t;
      }
    }
  }
  return true;
}

/// The groups of the edge rows 1..rows (rows naming no vertex left out), then of the arc rows;
/// false where a group cannot be bounded (values not finite or too large) or where some sample
/// may lie within the snap distance of the origin.
struct Groups {
  Group group[2 * kMaxCorners];
  int edgeCount = 0;
  int count = 0;
};

bool makeGroups(const RegionPolygon& polygon, const CornerArcTable& arcs, const EdgeTable& edges,
                int rows, bool anglesNeeded, double side, Groups& groups) {
  for (int i = 1; i <= rows; ++i) {
    const Edge& edge = edges[i];
    if (edge.firstVertex < 1 || edge.firstVertex > kMaxPolygonVertices || edge.secondVertex < 1 ||
        edge.secondVertex > kMaxPolygonVertices) {
      continue;  // names no vertex: not sampled
    }
    Group& g = groups.group[groups.count++];
    g.row = i;
    g.side = side;
    if (!makeEdgeGroup(polygon[edge.firstVertex], polygon[edge.secondVertex], anglesNeeded, g)) {
      return false;
    }
  }
  groups.edgeCount = groups.count;
  for (int i = 1; i <= rows; ++i) {
    Group& g = groups.group[groups.count++];
    g.row = i;
    g.side = side;
    g.isArc = true;
    if (!makeArcGroup(arcs[i], anglesNeeded, g)) return false;
  }

  // No contact with the origin.
  for (int k = 0; k < groups.count; ++k) {
    Group& g = groups.group[k];
    if (g.magnitudeLow > kClearance) continue;
    refine(g);
    for (int t = 0; t < g.samples; ++t) {
      if (!(sampleMagnitudeLow(g, t) > kClearance)) return false;
    }
  }
  return true;
}

/// Writes the kept samples into `selection` (rows of no group select nothing).
void writeSelection(const Groups& groups, int rows, const std::uint32_t* kept,
                    bool collapseOnTheRealAxis, SampleSelection& selection) {
  for (int i = 1; i <= rows; ++i) {
    selection.edgeSamples[i] = 0;
    selection.arcSamples[i] = 0;
  }
  for (int k = 0; k < groups.count; ++k) {
    const Group& g = groups.group[k];
    // Sample 0 stands for the samples of an arc that are all one point, unless the point may lie
    // on the real axis with the sign of its zero imaginary part changing from sample to sample
    // (no radius, the centre on the axis), where the angle may be pi or -pi.
    const bool collapse = g.singlePoint && (collapseOnTheRealAxis || g.h == 0.0 || g.y0 != 0.0);
    const std::uint32_t samples = collapse && kept[k] != 0 ? 1 : kept[k];
    (g.isArc ? selection.arcSamples : selection.edgeSamples)[g.row] = samples;
  }
}

}  // namespace

bool selectExtremeSamples(const RegionPolygon& polygon, const CornerArcTable& arcs,
                          const EdgeTable& edges, int rows, bool anglesNeeded,
                          SampleSelection& selection) {
  Groups groups;
  if (!makeGroups(polygon, arcs, edges, rows, anglesNeeded, 1.0, groups)) return false;
  Group* g = groups.group;
  const int count = groups.count;

  // Groups left out by the bound over all their samples hold no extreme.
  std::uint32_t kept[2 * kMaxCorners] = {};
  const Window every;
  if (!keepExtreme<Extreme::kLargestMagnitude>(g, 0, count, every, kept)) return false;
  if (anglesNeeded && (!keepExtreme<Extreme::kSmallestMagnitude>(g, 0, count, every, kept) ||
                       !keepExtreme<Extreme::kSmallestKey>(g, 0, count, every, kept) ||
                       !keepExtreme<Extreme::kLargestKey>(g, 0, count, every, kept))) {
    return false;
  }
  writeSelection(groups, rows, kept, true, selection);
  return true;
}

bool selectSamplesAcrossTheNegativeRealAxis(const RegionPolygon& polygon,
                                            const CornerArcTable& arcs, const EdgeTable& edges,
                                            int rows, Complex resultValue, float resultPhase,
                                            SampleSelection& selection) {
  const float halfPi = rnd(double(kPi) * 0.5);
  double turnSide = 0.0;  // 1: the result value's phase in the second quadrant, -1: the third
  if (halfPi < resultPhase && resultPhase <= kPi) {
    turnSide = 1.0;
  } else if (-kPi <= resultPhase && resultPhase < -halfPi) {
    turnSide = -1.0;
  } else {
    return false;
  }
  Groups groups;
  if (!makeGroups(polygon, arcs, edges, rows, true, -1.0, groups)) return false;
  Group* g = groups.group;
  const int count = groups.count;

  // Every sample on the result value's side of the half turn from it.
  const double resultKey = directionKey(resultValue.re, resultValue.im);
  for (int k = 0; k < count; ++k) {
    if (!(turnSide > 0.0 ? g[k].keyHigh < resultKey - kTurnMargin
                         : g[k].keyLow > resultKey + kTurnMargin)) {
      return false;
    }
  }

  std::uint32_t kept[2 * kMaxCorners] = {};
  const Window every;
  const Window thirdQuadrant{0.0, 1.0};
  const Window secondQuadrant{-1.0, 0.0};
  const int edgeCount = groups.edgeCount;
  const bool found =
      keepExtreme<Extreme::kLargestMagnitude>(g, 0, count, every, kept) &&
      keepExtreme<Extreme::kSmallestMagnitude>(g, 0, count, every, kept) &&
      keepExtreme<Extreme::kSmallestKey>(g, 0, count, every, kept) &&
      keepExtreme<Extreme::kLargestKey>(g, 0, count, every, kept) &&
      keepExtreme<Extreme::kLargestKey>(g, 0, edgeCount, thirdQuadrant, kept) &&
      keepExtreme<Extreme::kSmallestKey>(g, 0, edgeCount, secondQuadrant, kept) &&
      keepExtreme<Extreme::kLargestKey>(g, edgeCount, count, thirdQuadrant, kept) &&
      keepExtreme<Extreme::kSmallestKey>(g, edgeCount, count, secondQuadrant, kept) &&
      keepNearZeroKey(g, count, kept);
  if (!found) return false;
  writeSelection(groups, rows, kept, false, selection);
  return true;
}

}  // namespace solbound
