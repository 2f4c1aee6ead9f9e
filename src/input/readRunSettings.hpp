#pragma once
#include "common/runSettings.hpp"
#include "files/fileLayout.hpp"

namespace solbound {

/// Reads INPUT.TXT (by default from the working directory): line 1 resultMode, line 2
/// pointCount, line 3 the five bounds of the standards, line 4 resolutionFactor. Raises
/// InputFailure when it cannot.
RunSettings readRunSettings(const char* fileName = kSettingsFile);

}  // namespace solbound
