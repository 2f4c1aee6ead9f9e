#pragma once
// Reading one-port Touchstone files (.s1p), version 1 and version 2.
//
// Accepted input, keywords and option words in any letter case:
//   ! comment                        anywhere; the rest of the line is ignored
//   # GHz S MA R 50                  option line: frequency unit (Hz, kHz, MHz, GHz; default GHz),
//                                    parameter (S only), format (RI, MA, DB; default MA) and
//                                    reference resistance (R n; default 50), in any order, each
//                                    optional. The first option line counts, later ones are
//                                    ignored; one after the first data line is refused.
//   1.0  0.5  -45                    data line: frequency and one S11 pair, exactly three numbers
//                                    separated by blanks or tabs; frequencies rise strictly.
//   [Version] 2.0                    version 2 keywords: [Version] 2.x, [Number of Ports] 1
//   [Number of Ports] 1              (required with [Version]), [Number of Frequencies] n
//   [Network Data] ... [End]         (checked), [Reference] r, [Matrix Format],
//                                    [Begin Information] ... [End Information] (skipped),
//                                    [Network Data] (required before the data with [Version]),
//                                    [End] (nothing after it is read).
// Refused, each with a message naming the file and the line: a name ending in .sNp with N other
// than 1, a parameter other than S, a port count other than 1, [Two-Port Data Order],
// [Mixed-Mode Order], noise data, unknown keywords or option words, a data line with other than
// three numbers, a value that is not a finite number, a negative or non-rising frequency, a file
// without data points.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace solbound::importer {

enum class DataFormat { kRealImaginary, kMagnitudeAngle, kDbAngle };

/// One data line: the frequency in MHz and the S11 pair as the format gives it (real and
/// imaginary part; magnitude and degrees; dB and degrees).
struct TouchstonePoint {
  double frequencyMhz = 0.0;
  double first = 0.0;
  double second = 0.0;
};

struct TouchstoneData {
  DataFormat format = DataFormat::kMagnitudeAngle;
  double referenceOhms = 50.0;
  std::vector<TouchstonePoint> points;
};

/// Takes the text of a Touchstone file and `name`, the file name (its extension is checked and
/// it heads every message), and gives the one-port data. Throws ImportError when refused.
TouchstoneData parseTouchstone(std::string_view text, const std::string& name);

/// Reads and parses the file at `path`; a file that cannot be read throws ImportError.
TouchstoneData readTouchstoneFile(const std::filesystem::path& path);

}  // namespace solbound::importer
