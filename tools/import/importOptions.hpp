#pragma once
// The command line of solbound-import.

#include <filesystem>
#include <span>
#include <string>

#include "inputTemplate.hpp"
#include "readingConversion.hpp"

namespace solbound::importer {

struct ImportOptions {
  std::filesystem::path shortFile;
  std::filesystem::path openFile;
  std::filesystem::path loadFile;
  std::filesystem::path deviceFile;
  std::filesystem::path dir = ".";
  int decimals = 4;
  bool writeTemplate = false;
  int resultMode = 0;
  bool force = false;
  bool thin = false;
  PhaseRange phaseRange = PhaseRange::kSymmetric;
  StandardBounds bounds;
  bool help = false;
};

/// Takes the arguments after the program name and gives the options. Both "--name value" and
/// "--name=value" are accepted. Throws UsageError for an unknown or repeated option, a missing
/// or malformed value, a missing input file option, or a template option without --template.
/// With --help nothing else is checked.
ImportOptions parseImportOptions(std::span<const std::string> args);

/// The text that --help prints.
const char* importHelpText();

}  // namespace solbound::importer
