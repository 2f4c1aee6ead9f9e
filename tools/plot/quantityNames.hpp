#pragma once
// Names and units of the result quantities in the two result modes.

#include <string>

#include "plot/runData.hpp"

namespace solbound::plot {

/// "Γ" in reflection mode, "Z" in impedance mode.
std::string symbolOf(ResultMode mode);
/// "" in reflection mode (no unit), " (Ω)" in impedance mode: appended to an axis label.
std::string unitSuffix(ResultMode mode);
/// "reflection coefficient (no unit)" or "impedance referred to 50 Ω (ohms)".
std::string modeDescription(ResultMode mode);

}  // namespace solbound::plot
