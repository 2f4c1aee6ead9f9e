#pragma once
// The program's options that change how a point is evaluated. They are chosen on the command
// line (or by a caller of the library), never read from INPUT.TXT, and travel beside the run's
// settings.

namespace solbound {

/// On which side of 1 the standards' magnitudes lie.
enum class MagnitudeSide {
  kPassive,  // between 1 - deviation and 1
  kLegacy,   // between 1 and 1 + deviation
};

/// The sign of a magnitude deviation on `side`: +1 above the nominal magnitude 1, -1 below it.
constexpr double magnitudeSideSign(MagnitudeSide side) {
  return side == MagnitudeSide::kLegacy ? 1.0 : -1.0;
}

/// The magnitude of a standard whose deviation has run `share` (0 to 1) of its bound
/// `deviation` on `side` of 1: 1 at share 0, 1 -/+ deviation at share 1.
constexpr double standardMagnitude(MagnitudeSide side, double deviation, double share) {
  return 1.0 + magnitudeSideSign(side) * deviation * share;
}

/// The magnitude of a standard at its whole deviation: 1 -/+ deviation.
constexpr double standardMagnitude(MagnitudeSide side, double deviation) {
  return 1.0 + magnitudeSideSign(side) * deviation;
}

/// What --exact-bounds, --legacy-magnitude-side and --rigorous-bounds chose.
struct EvaluationOptions {
  // --exact-bounds: every polar bound the exact extreme of the region, every bound rounded
  // outward.
  bool exactBounds = false;
  // --legacy-magnitude-side: the standards' magnitude deviations run above 1 (the legacy
  // program's side) instead of below it (a passive standard's).
  bool legacyMagnitudeSide = false;
  // --rigorous-bounds: the bounds and the region are those of an enclosure of the exact error
  // model over the whole input box.
  bool rigorousBounds = false;

  constexpr MagnitudeSide magnitudeSide() const {
    return legacyMagnitudeSide ? MagnitudeSide::kLegacy : MagnitudeSide::kPassive;
  }
};

}  // namespace solbound
