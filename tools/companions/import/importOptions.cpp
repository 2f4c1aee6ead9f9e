/*
 * Turns the argument list of solbound-import into an ImportOptions, or throws a UsageError that
 * runImport reports with the usage exit status. The work has two passes: ArgumentList first splits
 * the arguments into names and values and refuses unknown, repeated or incomplete options, then
 * parseImportOptions looks the names up and checks what each value says. No file is opened here,
 * so a path is only checked for being given and not empty. Options left out keep the defaults set
 * in ImportOptions.
 */
#include "importOptions.hpp"

#include <map>
#include <optional>
#include <string_view>

#include "importer.hpp"

namespace solbound::importer {
namespace {

// Printed as it stands, line breaks included. The ranges and defaults named in it are plain text,
// so a change to a check or a default has to be repeated here by hand.
const char* const kHelp =
    R"(usage: solbound-import --short FILE --open FILE --load FILE --device FILE [options]

Converts four raw (uncorrected) Touchstone files (.s1p, or .s2p with --port; version 1 or 2;
formats RI, MA and DB; frequencies in Hz, kHz, MHz or GHz) into the reading files SH.SC, OP.OC,
LD.LD and ME.ME: frequency in MHz with one to three decimals (the fewest that keep every
frequency within 1 ppm), dB and degrees in E notation with the exponent in characters 18-19
and 28-29. The four files must share one frequency grid (same count, frequencies within 1 ppm,
or 1 Hz below 1 MHz). Nothing is written when any input is refused.

Without --template an existing INPUT.TXT keeps its settings; when its point count (line 2)
differs from the points written, that number alone is changed, and the change is reported.
Frequencies of 10 GHz or more do not fit the frequency column of the program's summary files
(asterisks there); one line on standard error then says so, and results.csv of the report
(solbound-plot) keeps them.

options:
  --short FILE, --open FILE, --load FILE, --device FILE
                       raw readings of the short, open and load standards and of the device
  --port 1|2           the reflection a two-port file (.s2p) gives: S11 or S22; a one-port
                       file gives its S11, and --port 2 with four one-port files is refused
  --dir DIR            directory to write into (created if missing; default: current one)
  --digits N           mantissa decimals, 1 to 4 (default 4)
  --signed-phase       write phases from -180 to 180 degrees instead of from 0 to 360; a
                       negative phase is then written with at most 3 mantissa decimals
  --positive-phase     phases from 0 to 360 degrees (the default; for scripts that name it)
  --thin               keep every k-th point, the smallest k that leaves at most 500
                       (without it, more than 500 points are refused)
  --template           also write INPUT.TXT: the mode, the point count, the bounds below (the
                       ones not given are named as defaults on line 3) and a resolution
                       factor of half a unit in the last mantissa decimal of the values
                       with the fewest (3 when a negative phase lost its fourth)
  --force              overwrite an existing INPUT.TXT (it is never overwritten otherwise)
  --mode 0|1           result mode of the template: 0 reflection (default), 1 impedance
                       (refers to 50 ohms: files with another reference are refused)
  --short-deviation X  largest loss of the short's magnitude below 1 (default 0.01)
  --load-radius X      radius bounding the load's reflection coefficient (default 0.02)
  --open-deviation X   largest loss of the open's magnitude below 1 (default 0.01)
  --short-phase DEG    half-width of the short's phase deviation (default 1.0)
  --open-phase DEG     half-width of the open's phase deviation (default 1.0)
  --help               print this text
  --version            print the version

exit status: 0 done, 1 an input was refused or could not be read, 2 the command line was not
understood, 3 an output file could not be written.
)";

/// A real of the program's free format without a minus sign: "0.01", "+1", ".5", "2.5E-2".
bool isNonNegativeReal(std::string_view text) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  // Moves i past a run of digits and returns how many there were, so a caller can tell an empty
  // run from a zero.
  auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i - start;
  };
  // Only a plus is skipped. A minus stays at i, no digits are counted, and the text is refused
  // below.
  if (i < text.size() && text[i] == '+') ++i;
  std::size_t mantissaDigits = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissaDigits += digits();
  }
  // Digits on either side of the point are enough: "5." and ".5" each count one, while "." or "+"
  // alone counts none.
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // An exponent letter needs digits after it, so "1E" and "1E+" are refused.
    if (digits() == 0) return false;
  }
  // Anything left over, such as a unit or a blank, refuses the text. "2.5E-2" counts two mantissa
  // digits and one exponent digit and ends at i = 6, its full length.
  return i == text.size();
}

bool isFlag(const std::string& name) {
  return name == "--template" || name == "--force" || name == "--thin" ||
         name == "--positive-phase" || name == "--signed-phase" || name == "--help" ||
         name == "--version";
}

// A new option must be named here or in isFlag, and not in both; the constructor of ArgumentList
// refuses a name found in neither as unknown.
bool takesValue(const std::string& name) {
  for (const char* option : {"--short", "--open", "--load", "--device", "--port", "--dir",
                             "--digits", "--mode", "--short-deviation", "--load-radius",
                             "--open-deviation", "--short-phase", "--open-phase"}) {
    if (name == option) return true;
  }
  return false;
}

/// The options given, each once, with their values (empty for a flag).
class ArgumentList {
 public:
  explicit ArgumentList(std::span<const std::string> args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string& arg = args[i];
      // Single-dash words such as "-h" get their own message. A lone "-" or "--" goes on to the
      // next test and is refused as an unexpected argument.
      if (arg.size() > 1 && arg[0] == '-' && arg.rfind("--", 0) != 0) {
        throw UsageError("unknown option '" + arg + "'");
      }
      if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
        throw UsageError("unexpected argument '" + arg + "'");
      }
      const std::size_t equals = arg.find('=');
      // Without an equals sign the position is npos, and substr then gives the whole argument.
      // Only the first sign splits, so "--dir=a=b" has the value "a=b".
      const std::string name = arg.substr(0, equals);
      std::optional<std::string> value;
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (takesValue(name) && i + 1 < args.size()) {
        // The next argument is taken whatever it looks like, and the loop steps over it. With
        // "--load-radius -1" the "-1" therefore reaches setBound, which refuses it as a number.
        value = args[++i];
      }
      if (!takesValue(name) && !isFlag(name)) throw UsageError("unknown option '" + name + "'");
      if (isFlag(name) && value) throw UsageError(name + " takes no value");
      // An empty value, as in "--port=", counts as given and passes here; the check of that
      // option's own value deals with it.
      if (takesValue(name) && !value) throw UsageError(name + " needs a value");
      // emplace leaves an existing entry alone and reports false, which is how a repeat is
      // noticed, even one with the same value.
      if (!given_.emplace(name, value.value_or("")).second) {
        throw UsageError(name + " is given more than once");
      }
    }
  }

  bool has(const std::string& name) const { return given_.count(name) != 0; }
  // Null means the option was not given, unlike a pointer to an empty text. The pointer is into
  // the map, so it must not outlive the list.
  const std::string* value(const std::string& name) const {
    const auto it = given_.find(name);
    return it == given_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, std::string> given_;
};

std::filesystem::path requiredFile(const ArgumentList& list, const std::string& name) {
  const std::string* value = list.value(name);
  if (value == nullptr) throw UsageError(name + " FILE is required");
  if (value->empty()) throw UsageError(name + " needs a file name");
  return *value;
}

// An option not given leaves both the bound and its default mark untouched. A given one is stored
// as typed, and its mark is cleared even if it equals the default.
void setBound(const ArgumentList& list, const std::string& name, std::size_t index,
              readingfiles::StandardBounds& bounds) {
  if (const std::string* value = list.value(name)) {
    if (!isNonNegativeReal(*value)) {
      throw UsageError(name + " '" + *value + "' is not a non-negative number");
    }
    bounds.values[index] = *value;
    bounds.isDefault[index] = false;
  }
}

}  // namespace

ImportOptions parseImportOptions(std::span<const std::string> args) {
  const ArgumentList list(args);
  ImportOptions options;
  // The list is already built, so a misspelt or repeated option is refused even beside --help.
  // Returning here skips the required files and the value checks; --help wins over --version.
  if (list.has("--help")) {
    options.help = true;
    return options;
  }
  if (list.has("--version")) {
    options.version = true;
    return options;
  }
  options.shortFile = requiredFile(list, "--short");
  options.openFile = requiredFile(list, "--open");
  options.loadFile = requiredFile(list, "--load");
  options.deviceFile = requiredFile(list, "--device");
  if (const std::string* port = list.value("--port")) {
    if (*port != "1" && *port != "2") throw UsageError("--port '" + *port + "' is not 1 or 2");
    // The test above leaves only "1" or "2", so subtracting '0' from the single character gives
    // the number.
    options.port = (*port)[0] - '0';
  }
  if (const std::string* dir = list.value("--dir")) {
    if (dir->empty()) throw UsageError("--dir needs a directory name");
    options.dir = *dir;
  }
  if (const std::string* digits = list.value("--digits")) {
    // Exactly one character is accepted, so "04" and "+4" are refused as well as "0" and "5".
    if (digits->size() != 1 || (*digits)[0] < '1' || (*digits)[0] > '4') {
      throw UsageError("--digits '" + *digits + "' is not a number of decimals from 1 to 4");
    }
    options.decimals = (*digits)[0] - '0';
  }
  options.writeTemplate = list.has("--template");
  options.force = list.has("--force");
  options.thin = list.has("--thin");
  if (list.has("--signed-phase")) {
    if (list.has("--positive-phase")) {
      throw UsageError("--signed-phase and --positive-phase name two phase ranges; give one");
    }
    options.phaseRange = PhaseRange::kSymmetric;
  }
  if (const std::string* mode = list.value("--mode")) {
    if (*mode != "0" && *mode != "1") throw UsageError("--mode '" + *mode + "' is not 0 or 1");
    options.resultMode = (*mode)[0] - '0';
  }
  // Needs writeTemplate, set above. It runs before the bounds are read, so a bound without
  // --template gets this message even when its number is malformed.
  for (const char* name : {"--mode", "--force", "--short-deviation", "--load-radius",
                           "--open-deviation", "--short-phase", "--open-phase"}) {
    if (list.has(name) && !options.writeTemplate) {
      throw UsageError(std::string(name) + " applies to the INPUT.TXT template; add --template");
    }
  }
  // The index alone ties an option to its bound in both arrays of StandardBounds. Swapping two
  // would still compile and put one bound in another's place.
  setBound(list, "--short-deviation", 0, options.bounds);
  setBound(list, "--load-radius", 1, options.bounds);
  setBound(list, "--open-deviation", 2, options.bounds);
  setBound(list, "--short-phase", 3, options.bounds);
  setBound(list, "--open-phase", 4, options.bounds);
  return options;
}

const char* importHelpText() {
  return kHelp;
}

}  // namespace solbound::importer
