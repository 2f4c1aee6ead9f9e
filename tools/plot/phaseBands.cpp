/*
 * Walks the readings once in order, carrying the last unwrapped value in radians from point to
 * point and converting to degrees only for the result. A point's value is placed before its band,
 * because the band is then moved to lie around that value.
 */
#include "plot/phaseBands.hpp"

#include <cmath>
#include <numbers>

namespace solbound::plot {
namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
/// A stored range this wide is the full turn 0 to 2 pi (6.2831855 in the files).
constexpr double kFullTurnWidth = kTurn - 1e-5;

/// `angle` moved by whole turns to lie within half a turn of `reference`.
double nearTo(double angle, double reference) {
  // With angle -3.1 and reference 3.1 the quotient 6.2 / 6.283 rounds to 1, giving 3.183.
  return angle + kTurn * std::round((reference - angle) / kTurn);
}

}  // namespace

std::vector<PhaseBand> unwrapPhases(const std::vector<PhaseReading>& readings) {
  std::vector<PhaseBand> bands;
  bands.reserve(readings.size());
  std::optional<double> previous;
  for (const PhaseReading& reading : readings) {
    PhaseBand band;
    std::optional<double> centre;
    if (reading.value) {
      centre = previous ? nearTo(*reading.value, *previous) : *reading.value;
      previous = centre;
      band.valueDeg = *centre * kDegreesPerRadian;
    }
    if (reading.lower && reading.upper) {
      const double lower = *reading.lower;
      const double upper = *reading.upper;
      const double middle = (lower + upper) / 2;
      // Before the first value the range's own middle serves, which leaves a partial range as
      // stored.
      const double reference = centre ? *centre : previous ? *previous : middle;
      if (upper - lower >= kFullTurnWidth) {
        band.aroundOrigin = true;
        band.lowerDeg = (reference - kTurn / 2) * kDegreesPerRadian;
        band.upperDeg = (reference + kTurn / 2) * kDegreesPerRadian;
      } else {
        // Both bounds get one shift, so the width is kept.
        const double shift = nearTo(middle, reference) - middle;
        band.lowerDeg = (lower + shift) * kDegreesPerRadian;
        band.upperDeg = (upper + shift) * kDegreesPerRadian;
      }
    }
    bands.push_back(band);
  }
  return bands;
}

}  // namespace solbound::plot
