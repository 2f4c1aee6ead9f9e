#include "summary/selectExtremeSamples.hpp"

#include <cmath>
#include <cstdint>

#include "summary/directionKey.hpp"
#include "summary/sampleGroup.hpp"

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
// No sample lies within 1.5e-7 of the origin, nor is any NaN (makeGroups, sampleGroup.cpp).

namespace solbound {
namespace {

using namespace sampleGroups;

constexpr double kKeyMargin = 0x1p-46;   // angles this far apart round in order
constexpr double kTurnMargin = 0x1p-19;  // keys this far from a half turn off the result phase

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
