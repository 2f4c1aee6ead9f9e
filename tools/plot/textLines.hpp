#pragma once
// Reading a result file as lines.

#include <filesystem>
#include <string>
#include <vector>

namespace solbound::plot {

/// The lines of the file, each without its line end (a line feed with or without a carriage
/// return before it; a last line without a line end counts too). Throws InputError naming the
/// file when it is missing or cannot be read.
std::vector<std::string> readLines(const std::filesystem::path& file);

/// The name of a file as the console line and the notes show it.
std::string displayName(const std::filesystem::path& file);

}  // namespace solbound::plot
