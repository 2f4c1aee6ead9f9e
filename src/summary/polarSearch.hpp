#pragma once
// The working state of a search for the polar bounds among the boundary samples, and how one
// sample enters it: its magnitude, its phase, an origin contact, the ends of a range across the
// negative real axis. Shared by the passes over all samples and the certified selection; inline
// so that each sample is taken in its caller's loop.

#include <cmath>

#include "common/arctangent.hpp"
#include "common/bounds.hpp"
#include "common/limits.hpp"
#include "summary/boundarySamples.hpp"
#include "summary/phaseRange.hpp"

namespace solbound {

/// The working state of one call, shared by the edge pass, the arc pass and the final choice.
struct PolarSearch {
  explicit PolarSearch(PolarBounds& result) : bounds(result) {}
  PolarBounds& bounds;
  float resultPhase = 0.0F;
  AngleList angles;           // written before it is read
  float contactAngle = 0.0F;  // 0 while no origin contact has set it
  float wrapEnd = 0.0F;       // 0 while not set
  float wrapStart = 0.0F;     // 0 while not set
  // Extremes of the sample angles that shaped the phase bounds, each taken on the side of the
  // result value's phase.
  float lowestOnResultSide = kSearchStart;
  float highestOnResultSide = -kSearchStart;
  bool sawNotANumber = false;
};

struct Sample {
  float angle = 0.0F;
  bool atOrigin = false;  // snapped onto the origin: the boundary runs through it
};

/// Snaps a sample next to the origin onto it, takes its magnitude into the magnitude bounds and
/// returns its angle.
inline Sample treatSample(float x, float y, PolarSearch& search) {
  Sample sample;
  if (std::fabs(x) < kSnapTolerance && std::fabs(y) < kSnapTolerance) {
    x = 0.0F;
    y = 0.0F;
    sample.atOrigin = true;
  }
  if (std::isnan(x) || std::isnan(y)) search.sawNotANumber = true;
  const float magnitude = rnd(std::sqrt(double(x) * x + double(y) * y));
  if (magnitude < search.bounds.lowerMagnitude) search.bounds.lowerMagnitude = magnitude;
  if (magnitude > search.bounds.upperMagnitude) search.bounds.upperMagnitude = magnitude;
  sample.angle = arctangent(y, x);
  return sample;
}

/// The angle moved by a whole turn where needed so that it lies within pi of the result phase.
inline float onResultSide(float angle, float resultPhase) {
  const double gap = double(angle) - resultPhase;
  if (gap > kPi) return rnd(double(angle) - kTwoPi);
  if (gap < -double(kPi)) return rnd(double(angle) + kTwoPi);
  return angle;
}

/// Takes the angle of a sample that is not an origin contact into the phase bounds.
inline void notePhase(float angle, PolarSearch& search) {
  PolarBounds& bounds = search.bounds;
  if (angle > bounds.upperPhase) bounds.upperPhase = angle;
  if (angle < bounds.lowerPhase) bounds.lowerPhase = angle;
  const float moved = onResultSide(angle, search.resultPhase);
  if (moved < search.lowestOnResultSide) search.lowestOnResultSide = moved;
  if (moved > search.highestOnResultSide) search.highestOnResultSide = moved;
}

inline void noteContact(float neighbourAngle, PolarSearch& search) {
  search.contactAngle = neighbourAngle;
  if (const auto range = phaseRangeAtContact(search.resultPhase, neighbourAngle)) {
    search.bounds.lowerPhase = range->lower;
    search.bounds.upperPhase = range->upper;
  }
}

/// Whether the sampled phase range reaches from the third into the second quadrant, so that it
/// may lie across the negative real axis.
inline bool mayWrap(const PolarBounds& bounds) {
  return -kPi < bounds.lowerPhase && bounds.lowerPhase < -kHalfPi && kHalfPi < bounds.upperPhase &&
         bounds.upperPhase <= kPi;
}

inline void mergeWrapExtremes(const WrapExtremes& found, PolarSearch& search) {
  if (found.hasEnd && (search.wrapEnd == 0.0F || found.end > search.wrapEnd)) {
    search.wrapEnd = found.end;
  }
  if (found.hasStart && (search.wrapStart == 0.0F || found.start < search.wrapStart)) {
    search.wrapStart = found.start;
  }
}

inline void startSearch(Complex resultValue, PolarBounds& bounds, PolarSearch& search) {
  bounds.lowerMagnitude = kSearchStart;
  bounds.upperMagnitude = -kSearchStart;
  bounds.lowerPhase = kSearchStart;
  bounds.upperPhase = -kSearchStart;
  search.resultPhase = arctangent(resultValue.im, resultValue.re);
}

/// The bounds of a region that surrounds the origin: every phase, magnitudes from 0.
inline void surroundTheOrigin(PolarBounds& bounds) {
  bounds.lowerMagnitude = 0.0F;
  bounds.lowerPhase = 0.0F;
  bounds.upperPhase = kTwoPi;
}

}  // namespace solbound
