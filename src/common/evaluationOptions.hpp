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
