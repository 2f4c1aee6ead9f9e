#pragma once
// The settings file INPUT.TXT written as a starting point for a run on imported readings.

#include <string>

namespace solbound::importer {

/// The five bounds of the standards (line 3 of INPUT.TXT), as the text that is written. Each
/// must be a real in the program's free format.
struct StandardBounds {
  std::string shortMagnitudeDeviation = "0.01";
  std::string loadReflectionRadius = "0.02";
  std::string openMagnitudeDeviation = "0.01";
  std::string shortPhaseHalfWidthDeg = "1.0";
  std::string openPhaseHalfWidthDeg = "1.0";
};

/// Gives the resolutionFactor of half a unit in the last of `decimals` mantissa decimals as text:
/// 4 gives "0.00005".
std::string halfUnitOfLastDecimal(int decimals);

/// Takes the result mode (0 or 1), the point count, the bounds and the mantissa decimals of the
/// reading files and gives the four lines of INPUT.TXT, each ending with CR LF.
std::string formatInputTemplate(int resultMode, int pointCount, const StandardBounds& bounds,
                                int decimals);

}  // namespace solbound::importer
