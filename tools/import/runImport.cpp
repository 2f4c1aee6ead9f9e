/*
 * Carries one import from arguments to exit status, turning each of the importer's exception types
 * into one prefixed message and a status.
 */
#include "runImport.hpp"

#include "importError.hpp"
#include "importOptions.hpp"
#include "importReadings.hpp"

namespace solbound::importer {

int runImport(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  ImportOptions options;
  try {
    options = parseImportOptions(args);
  } catch (const UsageError& error) {
    err << "solbound-import: " << error.what() << " (see --help)\n";
    return kExitUsageOrInput;
  }
  // Help leaves before the conversion, because with --help the file options may be unset.
  if (options.help) {
    out << importHelpText();
    return kExitSuccess;
  }
  try {
    // Warnings go to err, so out holds nothing but the summary.
    const std::size_t points = importReadings(options, err);
    out << "solbound-import: wrote SH.SC, OP.OC, LD.LD, ME.ME"
        << (options.writeTemplate ? " and INPUT.TXT" : "") << " with " << points << " points to "
        << options.dir.string() << "\n";
    return kExitSuccess;
  } catch (const ImportError& error) {
    // Refused input shares status 2 with a bad command line; a failed write gives 1.
    err << "solbound-import: " << error.what() << "\n";
    return kExitUsageOrInput;
  } catch (const WriteError& error) {
    err << "solbound-import: " << error.what() << "\n";
    return kExitWriteFailure;
  }
}

}  // namespace solbound::importer
