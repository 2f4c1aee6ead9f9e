#include "summary/mendPolarBounds.hpp"

#include "common/outwardRounding.hpp"
#include "summary/exactPolarBounds.hpp"

namespace solbound {
namespace {

/// Whether some whole turn (-2..2) brings the exact phase range within the bounds, up to the
/// phase tolerance.
bool phaseRangeHolds(const PolarBounds& b, const RegionExtent& e) {
  for (int k = -2; k <= 2; ++k) {
    const double turn = kExactTwoPi * k;
    if (b.lowerPhase <= e.lowerPhase + turn + e.phaseTolerance &&
        e.upperPhase + turn <= b.upperPhase + e.phaseTolerance) {
      return true;
    }
  }
  return false;
}

}  // namespace

PolarBounds mendPolarBounds(const PolarBounds& sampled, const PointRegion& region) {
  if (!isFinite(sampled)) return sampled;
  const RegionExtent e = regionExtent(region);
  if (!e.found) return sampled;
  PolarBounds b = sampled;
  if (b.lowerMagnitude > e.lowerMagnitude + e.tolerance) {
    b.lowerMagnitude = roundDown(e.lowerMagnitude);
  }
  if (b.upperMagnitude < e.upperMagnitude - e.tolerance) {
    b.upperMagnitude = roundUp(e.upperMagnitude);
  }
  // Around the origin the sampled rules already give the whole turn.
  if (e.holdsOrigin || phaseRangeHolds(b, e)) return b;

  const double p = e.resultPhase;
  if (b.lowerPhase <= p && p <= b.upperPhase && double(b.upperPhase) - b.lowerPhase < kExactPi) {
    // A range on the right side that falls short at one end or both.
    if (b.lowerPhase > e.lowerPhase + e.phaseTolerance) b.lowerPhase = roundDown(e.lowerPhase);
    if (b.upperPhase < e.upperPhase - e.phaseTolerance) b.upperPhase = roundUp(e.upperPhase);
  } else {
    // The wrong way round, or around the wrong phase.
    b.lowerPhase = roundDown(e.lowerPhase);
    b.upperPhase = roundUp(e.upperPhase);
  }
  return b;
}

}  // namespace solbound
