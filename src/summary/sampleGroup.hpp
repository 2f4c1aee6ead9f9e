#pragma once
// The samples of one edge or arc of the widened region's boundary, bounded as a group: bounds of
// the magnitudes and direction keys over all of them, then, once refined, sample by sample from
// approximations worked out here. What the selection of the extreme samples rules on.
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
//    its own rounding: magnitudes by the factor 1 +- 2^-49 and the slack terms of the edge's
//    and the arc's bounds (edgeSampleBounds.cpp, arcSampleBounds.cpp), keys by 2^-47.

#include <cmath>
#include <limits>

#include "common/boundaryTables.hpp"
#include "common/complex.hpp"
#include "common/limits.hpp"
#include "common/regionPolygon.hpp"
#include "summary/boundarySamples.hpp"
#include "summary/directionKey.hpp"

namespace solbound::sampleGroups {

inline constexpr double kLargestCoordinate = 0x1p40;
inline constexpr double kLargestAngle = 64.0;
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// The key of (x, y) with the cut on the negative real axis (`side` 1) or, turned by a half
/// turn, on the positive real axis (`side` -1): the key of (side x, side y). Negation is exact.
inline double orientedKey(double side, double x, double y) {
  return directionKey(side * x, side * y);
}

/// Bound of the angle under which a disc of radius r appears from the origin, its centre at
/// least d away; infinite unless d > 2 r.
inline double angleSpread(double r, double d) {
  if (!(d > 2.0 * r)) return kInfinity;
  return 1.05 * r / d;
}

inline bool bounded(double value, double limit) {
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

/// The bounds of the edge from a to b over all its samples (the group's side set); false where
/// a coordinate is not finite or too large.
bool makeEdgeGroup(Complex a, Complex b, bool anglesNeeded, Group& g);

/// The bounds of a corner arc over all its samples (the group's side set); false where its
/// centre, radius or angles are not finite or too large.
bool makeArcGroup(const CornerArc& arc, bool anglesNeeded, Group& g);

/// Cosine and sine of phi, |phi| <= 64, each within 2^-45 of the true value.
void roughCosineAndSine(double phi, double& c, double& s);

/// Works out the approximations of the group's samples and their magnitudes.
void refine(Group& g);

/// The keys of the refined group's samples, known where every sample's disc of radius r keeps
/// clear of the origin and of the keys' cut.
void refineKeys(Group& g);

/// Bounds of sample t of a refined group (of its keys once refineKeys knows them).
inline double sampleMagnitudeLow(const Group& g, int t) {
  return g.magnitude[t] * (1.0 - 0x1p-49) - g.radius;
}
inline double sampleMagnitudeHigh(const Group& g, int t) {
  return g.magnitude[t] * (1.0 + 0x1p-49) + g.radius;
}
inline double sampleKeyLow(const Group& g, int t) {
  return g.key[t] - g.keySpread - 0x1p-47;
}
inline double sampleKeyHigh(const Group& g, int t) {
  return g.key[t] + g.keySpread + 0x1p-47;
}

/// The groups of the edge rows 1..rows (rows naming no vertex left out), then of the arc rows.
struct Groups {
  Group group[2 * kMaxCorners];
  int edgeCount = 0;
  int count = 0;
};

/// The groups of a boundary, their keys' cut on `side` (1: the negative real axis, -1: the
/// positive one); false where a group cannot be bounded (values not finite or too large) or where
/// some sample may lie within the snap distance of the origin.
bool makeGroups(const RegionPolygon& polygon, const CornerArcTable& arcs, const EdgeTable& edges,
                int rows, bool anglesNeeded, double side, Groups& groups);

}  // namespace solbound::sampleGroups
