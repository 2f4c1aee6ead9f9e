#pragma once
// solbound-import as a function, so that tests run it without a process.

#include <ostream>
#include <span>
#include <string>

namespace solbound::importer {

/// Exit statuses of solbound-import.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitWriteFailure = 1;
inline constexpr int kExitUsageOrInput = 2;

/// Takes the arguments after the program name; prints the help or a one-line summary to `out`
/// and every message to `err` (prefixed "solbound-import: "); gives the exit status.
int runImport(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace solbound::importer
