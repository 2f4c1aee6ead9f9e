#pragma once
// The phase over frequency as continuous curves and bands in degrees. Phases are stored from
// -pi to pi; a bound range across the negative real axis has one bound beyond pi or below -pi;
// a region around the origin has the range 0 to 2 pi (every phase).

#include <optional>
#include <vector>

namespace solbound::plot {

struct PhaseReading {
  std::optional<double> value;  // radians; empty when missing
  std::optional<double> lower;
  std::optional<double> upper;
};

struct PhaseBand {
  std::optional<double> valueDeg;
  std::optional<double> lowerDeg;
  std::optional<double> upperDeg;
  bool aroundOrigin = false;  // every phase is possible: the band spans a full turn
};

/// Unwraps the phases of consecutive points: each value is moved by whole turns to lie within
/// half a turn of the value before it (the first stays as stored), and each bound range by whole
/// turns to lie around its value, so that a range across plus or minus pi stays one piece. A
/// range of a full turn (a region around the origin) becomes the turn centred on the value.
/// A point with its value missing takes its place from the last value before it.
std::vector<PhaseBand> unwrapPhases(const std::vector<PhaseReading>& readings);

}  // namespace solbound::plot
