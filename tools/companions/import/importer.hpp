#pragma once
// solbound-import: four raw Touchstone files to the reading files of a run, checked against one
// another (one frequency grid, at most the program's point limit) and against the run's
// INPUT.TXT. runImport is the whole program as a function, so that tests run it without a
// process.

#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/readingFile.hpp"
#include "importOptions.hpp"
#include "touchstone.hpp"

namespace solbound::importer {

/// Input that cannot be turned into reading files: a refused Touchstone file, a grid mismatch,
/// a value the layout cannot hold, an INPUT.TXT that cannot be kept.
class ImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A command line that cannot be followed.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An output file that cannot be created or written.
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using readingfiles::ReadingLine;

// ---- The common frequency grid ----

/// Two frequencies are the same grid point when they differ by at most 1 ppm of the larger one,
/// or by at most 1 Hz below 1 MHz.
bool sameGridFrequency(double aMhz, double bMhz);

/// One Touchstone file with the name that its messages use.
struct NamedData {
  std::string name;
  TouchstoneData data;
};

/// Takes the device file and one standard's file and throws ImportError unless both hold the
/// same number of points with the same frequencies; the message names the first mismatch.
void checkSameGrid(const NamedData& device, const NamedData& standard);

/// Gives the step k that keeps every k-th point (the first, the (k+1)-th, ...) so that at most
/// `limit` of `count` points remain: the smallest k >= 1 with ceil(count / k) <= limit.
std::size_t thinningStep(std::size_t count, std::size_t limit);

/// Takes the points and a step and gives points 1, 1 + step, 1 + 2 step, ... of them.
std::vector<TouchstonePoint> keepEvery(const std::vector<TouchstonePoint>& points,
                                       std::size_t step);

// ---- Readings ----

/// Takes a point, the format of its pair and the phase range, and gives the reading: dB is
/// 20 log10 of the magnitude, the phase in degrees is that of the pair (RI: atan2 of imaginary
/// and real part, so the sign of a zero imaginary part is kept), brought into the range; in the
/// usual range a phase from -180 to 180 stays as given. All in double precision. A negative
/// magnitude (MA) throws ImportError naming the frequency; a magnitude of 0 gives -inf dB, which
/// the writer refuses.
ReadingLine toReadingLine(const TouchstonePoint& point, DataFormat format, PhaseRange range);

// ---- An existing INPUT.TXT ----

/// What an existing INPUT.TXT says about its mode and point count (readingfiles).
using readingfiles::ExistingSettings;
using readingfiles::withPointCount;

/// Takes the text of INPUT.TXT and gives its mode and point count; throws ImportError naming the
/// line when either is missing or not an integer.
ExistingSettings scanSettings(std::string_view text);

// ---- The import ----

/// What an import wrote.
struct ImportSummary {
  std::size_t points = 0;
  bool wroteSettings = false;  // INPUT.TXT written from the template
  std::string settingsChange;  // the change made to an existing INPUT.TXT, or empty
};

/// Reads and checks the four files of `options`, then writes the reading files (and INPUT.TXT)
/// into options.dir; warnings go to `notes`. Throws ImportError before anything is written, or
/// WriteError when a file cannot be written.
ImportSummary importReadings(const ImportOptions& options, std::ostream& notes);

/// Takes the arguments after the program name; prints the help, the version or a summary to
/// `out` and every message to `err` (prefixed "solbound-import: "); gives the exit status
/// (kExitDone, kExitInputFailure, kExitUsageFailure, kExitOutputFailure).
int runImport(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace solbound::importer
