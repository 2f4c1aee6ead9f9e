#pragma once
// Reading one-port and two-port Touchstone files (.s1p, .s2p), version 1 and version 2: the
// reflection of one port.
//
// Accepted input, keywords and option words in any letter case:
//   ! comment                        anywhere; the rest of the line is ignored
//   # GHz S MA R 50                  option line: frequency unit (Hz, kHz, MHz, GHz; default GHz),
//                                    parameter (S only), format (RI, MA, DB; default MA) and
//                                    reference resistance (R n; default 50), in any order, each
//                                    optional. The first option line counts, later ones are
//                                    ignored; one after the first data line is refused.
//   1.0  0.5  -45                    one-port data line: frequency and one S11 pair, exactly three
//                                    numbers separated by blanks or tabs.
//   1.0  .5 -45  .1 20  .1 20  .4 9  two-port data: frequency, then S11, S21, S12, S22 (Full) or
//                                    three pairs (Lower: S11 S21 S22; Upper: S11 S12 S22); the
//                                    numbers of one frequency may go on over the next lines.
//                                    Frequencies rise strictly; in a version 1 two-port file a
//                                    frequency not above the one before starts the noise
//                                    parameters, which are not read.
//   [Version] 2.0                    version 2 keywords: [Version] 2.x, [Number of Ports] 1 or 2
//   [Number of Ports] 1              (required with [Version]), [Number of Frequencies] n
//   [Network Data] ... [End]         (checked), [Reference] r (one per port, may go on over the
//                                    next lines), [Matrix Format], [Two-Port Data Order] (two-port
//                                    only), [Begin Information] ... [End Information] (skipped),
//                                    [Network Data] (required before the data with [Version]),
//                                    [End] (nothing after it is read).
// The port count is that of [Number of Ports], else that of a name ending in .sNp, else 1.
// Refused, each with a message naming the file (and the line where there is one): a port count
// other than 1 or 2, two-port data without a port chosen, a parameter other than S,
// [Mixed-Mode Order], noise data, unknown keywords or option words, a data line with a wrong
// count of numbers, a value that is not a finite number, a negative or non-rising frequency, a
// file without data points.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace solbound::importer {

/// A file that cannot be read or is refused; the message names the file and, where there is
/// one, the line.
class TouchstoneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class DataFormat { kRealImaginary, kMagnitudeAngle, kDbAngle };

/// One frequency: the frequency in MHz and the reflection pair of the chosen port as the format
/// gives it (real and imaginary part; magnitude and degrees; dB and degrees).
struct TouchstonePoint {
  double frequencyMhz = 0.0;
  double first = 0.0;
  double second = 0.0;
};

struct TouchstoneData {
  DataFormat format = DataFormat::kMagnitudeAngle;
  double referenceOhms = 50.0;  // of the chosen port
  int ports = 1;
  std::vector<TouchstonePoint> points;
};

/// Takes the text of a Touchstone file, `name`, the file name (its extension is checked and it
/// heads every message), and `port`, the port whose reflection a two-port file gives (1: S11,
/// 2: S22; 0: none chosen, which refuses two-port data). One-port data gives its S11 whatever
/// `port` says. Throws TouchstoneError when refused.
TouchstoneData parseTouchstone(std::string_view text, const std::string& name, int port = 0);

/// Reads and parses the file at `path`; a file that cannot be read throws TouchstoneError with
/// the reason ("d.s1p: cannot be read: No such file or directory").
TouchstoneData readTouchstoneFile(const std::filesystem::path& path, int port = 0);

}  // namespace solbound::importer
