#pragma once
#include "common/runSettings.hpp"
#include "files/fileLayout.hpp"

namespace solbound {

/// Reads the settings file `fileName` (INPUT.TXT) of the directory `dirFd`: line 1 resultMode,
/// line 2 pointCount, line 3 the five bounds of the standards, line 4 resolutionFactor. Raises
/// InputFailure when it cannot.
RunSettings readRunSettings(int dirFd, const char* fileName = kSettingsFile);

}  // namespace solbound
