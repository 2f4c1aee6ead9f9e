/*
 * Builds the four-line settings text from a mode, a point count, five bounds in fixed order and a
 * resolution, which puts `decimals` zeros before a 5: 2 gives 0.005. The decimals must not be
 * negative.
 */
#include "inputTemplate.hpp"

namespace solbound::importer {

std::string halfUnitOfLastDecimal(int decimals) {
  return "0." + std::string(static_cast<std::size_t>(decimals), '0') + "5";
}

std::string formatInputTemplate(int resultMode, int pointCount, const StandardBounds& bounds,
                                int decimals) {
  return std::to_string(resultMode) + "\r\n" + std::to_string(pointCount) + "\r\n" +
         bounds.shortMagnitudeDeviation + ' ' + bounds.loadReflectionRadius + ' ' +
         bounds.openMagnitudeDeviation + ' ' + bounds.shortPhaseHalfWidthDeg + ' ' +
         bounds.openPhaseHalfWidthDeg + "\r\n" + halfUnitOfLastDecimal(decimals) + "\r\n";
}

}  // namespace solbound::importer
