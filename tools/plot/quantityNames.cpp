/*
 * Chooses each text by comparing with kReflection alone, so a further mode would get the impedance
 * wording until it is given a case here.
 */
#include "plot/quantityNames.hpp"

namespace solbound::plot {

std::string symbolOf(ResultMode mode) {
  return mode == ResultMode::kReflection ? "\u0393" : "Z";
}

std::string unitSuffix(ResultMode mode) {
  return mode == ResultMode::kReflection ? "" : " (\u03a9)";
}

std::string modeDescription(ResultMode mode) {
  return mode == ResultMode::kReflection ? "reflection coefficient (no unit)"
                                         : "impedance referred to 50 \u03a9 (ohms)";
}

}  // namespace solbound::plot
