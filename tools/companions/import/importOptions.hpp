#pragma once
// The command line of solbound-import.

#include <filesystem>
#include <span>
#include <string>

#include "files/readingFile.hpp"

namespace solbound::importer {

/// Where phases are placed. [0, 360) (the default) keeps every phase non-negative, so each one
/// carries all its decimals; (-180, 180] writes a negative phase with one mantissa decimal
/// fewer when four are asked for (the layout has nine characters for it).
enum class PhaseRange { kSymmetric, kPositive };

struct ImportOptions {
  std::filesystem::path shortFile;
  std::filesystem::path openFile;
  std::filesystem::path loadFile;
  std::filesystem::path deviceFile;
  int port = 0;  // 1 or 2 for two-port files; 0 when not given
  std::filesystem::path dir = ".";
  int decimals = 4;
  bool writeTemplate = false;
  int resultMode = 0;
  bool force = false;
  bool thin = false;
  PhaseRange phaseRange = PhaseRange::kPositive;
  readingfiles::StandardBounds bounds;
  bool help = false;
  bool version = false;
};

/// Takes the arguments after the program name and gives the options. Both "--name value" and
/// "--name=value" are accepted. Throws UsageError for an unknown or repeated option, a missing
/// or malformed value, a missing input file option, a template option without --template, or
/// both phase ranges.
/// With --help or --version nothing else is checked.
ImportOptions parseImportOptions(std::span<const std::string> args);

/// The text that --help prints.
const char* importHelpText();

}  // namespace solbound::importer
