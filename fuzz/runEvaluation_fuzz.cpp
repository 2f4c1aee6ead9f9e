// Fuzz target: a whole run (runEvaluation) on fuzzed input files in a scratch directory.
//
// The first byte of the input chooses how the five input files are made:
//  - below 0x80: the input is the raw text of INPUT.TXT, SH.SC, OP.OC, LD.LD and ME.ME, in that
//    order, separated by NUL bytes; with fewer than four separators the files after the last
//    piece are missing. The example and the test fixtures are seeds of this kind.
//  - 0x80 or above: the remaining bytes drive a decoder that writes files in the layout of real
//    reading files, so that most inputs get through the input phase and reach the evaluation:
//    result mode, point count, the five bounds and the resolution factor from tables of ordinary,
//    zero, tiny, huge, infinite and negative values; per point a frequency and, per reading, a dB
//    and a degree value in E notation whose exponents sit in characters 18-19 and 28-29 (up to
//    "99", beyond the float range); readings that repeat another one (open equal to short,
//    device equal to load, the ideal standards); and now and then a file that ends early, lines
//    ending in CR LF, summary files of an earlier run, a directory where a result file should
//    be, or a failure injected into one of the calls that write the journal, the lock or a
//    result file.
//
// Besides crashes and sanitizer reports it checks what a run promises: the exit status is 0, 1
// or 3; status 3 only when something stands in the way of a result file; an input failure leaves
// no result file behind; a completed run has summary lines of 110 characters, one per point, and
// region and arc files of the fixed layouts; no completed run hides a result file it could not
// write; a run without points leaves earlier summary files as they were; the bounds of every
// point hold its result value; and every point's polar bounds, taken from the samples that may
// be extremes, are the bits of those from all 31 samples of every edge and arc.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/runEvaluation.hpp"
#include "evaluation/evaluatePoint.hpp"
#include "files/fileCalls.hpp"
#include "files/fileLayout.hpp"
#include "files/pointLabel.hpp"
#include "fuzzSupport.hpp"
#include "input/readRunSettings.hpp"
#include "input/runInput.hpp"
#include "summary/computePolarBounds.hpp"

namespace {

namespace fs = std::filesystem;
using solbound::fuzz::violated;

constexpr const char* kInputNames[] = {solbound::kSettingsFile, solbound::kShortReadingFile,
                                       solbound::kOpenReadingFile, solbound::kLoadReadingFile,
                                       solbound::kDeviceReadingFile};

/// What the decoder put in the way of the run, for the checks after it.
struct Setup {
  bool structured = false;
  int resultMode = 0;
  int pointCount = 0;
  std::string blockedName;        // a directory stands under this result file name
  std::string earlierSummary;     // contents of RTEVO.TXT and PTEVO.TXT before the run
  bool summariesExisted = false;  // both were written before the run
  long failingCall = 0;           // the write, journal or lock call made to fail; 0: none
};

// ---------------------------------------------------------------------------------------------
// Structured decoder. Every table starts with its ordinary value, which an exhausted input
// yields, and most choices take it in half of the cases, so that the ordinary paths stay common.

template <typename T, std::size_t N>
T pick(FuzzedDataProvider& in, const T (&table)[N]) {
  const auto r = in.ConsumeIntegral<std::uint8_t>();
  return r < 128 ? table[0] : table[r % N];
}

constexpr const char* kModes[] = {"0", "1", "2", "-1", "+1", "00"};
constexpr const char* kBounds[] = {"0.01", "0.02",   "1.0",  "0",  "-0",    "1E-45",  "180",
                                   "1E10", "3.4E38", "1E39", "-1", "-1E39", "1.0E+06"};
constexpr const char* kFactors[] = {"0.00005", "0", "1", "-1", "1E30", "1E39", "1E-45"};
constexpr int kLargeCounts[] = {40, 500, 501, -1, 0, 2147483647, 100};
constexpr const char* kFrequencies[] = {"    50.0", "   -5.50", " 9999.99", "10000.00", " -100.00",
                                        "     0.0", "    -0.0", "  1.0E39", "2.2E+009", "2.1E+009",
                                        "1.00E-45", " 999.999", " -99.999", "  150.20", "  150.70"};
// Exponents of the dB value (characters 18-19) and the degree value (28-29). The ordinary
// ones come first; "99" makes the value, and the half-width, infinite.
constexpr const char* kDbExponents[] = {"+1", "+0", "-1", "-0", "00", "+2", "-3",
                                        "-9", "+9", "03", "38", "39", "99", "-4"};
constexpr const char* kDegExponents[] = {"+2", "+1", "+0", "-1", "00", "+3",
                                         "38", "39", "99", "-9", "-0", "02"};

struct Reading {
  std::string db;   // 10 characters, exponent in the last two
  std::string deg;  // 9 characters, exponent in the last two
};

Reading decodeReading(FuzzedDataProvider& in) {
  char text[32];
  const bool negativeDb = in.ConsumeIntegral<std::uint8_t>() < 200;
  const auto dbMantissa = in.ConsumeIntegralInRange<unsigned>(0, 99999);
  std::snprintf(text, sizeof text, "%c%u.%04u", negativeDb ? '-' : '+', dbMantissa / 10000,
                dbMantissa % 10000);
  Reading r;
  r.db = std::string(text) + "E" + pick(in, kDbExponents);
  const bool negativeDeg = in.ConsumeBool();
  if (negativeDeg) {
    const auto m = in.ConsumeIntegralInRange<unsigned>(0, 9999);
    std::snprintf(text, sizeof text, "-%u.%03u", m / 1000, m % 1000);
  } else {
    const auto m = in.ConsumeIntegralInRange<unsigned>(0, 99999);
    std::snprintf(text, sizeof text, "%u.%04u", m / 10000, m % 10000);
  }
  r.deg = std::string(text) + "E" + pick(in, kDegExponents);
  return r;
}

std::string decodeFrequency(FuzzedDataProvider& in) {
  if (in.ConsumeIntegral<std::uint8_t>() < 192) {
    char text[32];
    const auto hundredths = in.ConsumeIntegralInRange<unsigned>(0, 999999);
    std::snprintf(text, sizeof text, "%8.2f", hundredths / 100.0);
    return text;
  }
  return kFrequencies[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kFrequencies) - 1)];
}

/// The name a per-point file of this frequency gets, or empty if the input refuses it.
std::string labelOf(const std::string& frequency) {
  const float f = std::strtof(frequency.c_str(), nullptr);
  if (!solbound::isLabelFrequency(f)) return {};
  return std::string(solbound::PointLabel(f).text());
}

/// Writes INPUT.TXT from the decoder.
void decodeSettings(FuzzedDataProvider& in, Setup& setup) {
  const std::string mode = pick(in, kModes);
  setup.resultMode = std::atoi(mode.c_str());
  const auto countChoice = in.ConsumeIntegral<std::uint8_t>();
  setup.pointCount = countChoice < 192 ? 1 + countChoice % 6 : in.PickValueInArray(kLargeCounts);

  std::string input = mode + "\n" + std::to_string(setup.pointCount) + "\n";
  for (int k = 0; k < 5; ++k) {
    if (in.ConsumeIntegral<std::uint8_t>() < 224) {
      input += pick(in, kBounds);
    } else {
      char text[32];
      std::snprintf(text, sizeof text, "%.6g", in.ConsumeFloatingPointInRange<double>(-2.0, 2.0));
      input += text;
    }
    input += k < 4 ? " " : "\n";
  }
  input += std::string(pick(in, kFactors)) + "\n";
  solbound::fuzz::writeFile(solbound::kSettingsFile, input);
}

/// The four readings of a point (SH.SC, OP.OC, LD.LD, ME.ME), now and then made equal or ideal.
void decodePointReadings(FuzzedDataProvider& in, Reading (&r)[4]) {
  for (Reading& reading : r) reading = decodeReading(in);
  switch (in.ConsumeIntegralInRange<int>(0, 9)) {
    case 1:
      r[1] = r[0];
      break;  // open equal to short
    case 2:
      r[3] = r[2];
      break;  // device equal to load
    case 3:
      r[2] = r[0];
      break;  // load equal to short
    case 4:
      r[3] = r[1];
      break;  // device equal to open
    case 5:
      r[1] = r[2] = r[3] = r[0];
      break;
    case 6:  // the ideal standards: short -1, open +1, load 0
      r[0] = {"+0.0000E+0", "1.8000E+2"};
      r[1] = {"+0.0000E+0", "0.0000E+0"};
      r[2] = {"-9.9999E+2", "0.0000E+0"};
      break;
    default:
      break;
  }
}

/// Writes the four reading files from the decoder; gives the label of each point's files.
std::vector<std::string> decodeReadingFiles(FuzzedDataProvider& in, const Setup& setup) {
  // Per point and file: the value line and the line after it. A run of more points than the
  // input has bytes for repeats the ordinary readings of an exhausted input.
  const int written = std::clamp(setup.pointCount, 0, 500);
  std::string files[4];  // SH.SC, OP.OC, LD.LD, ME.ME
  std::vector<std::string> labels;
  for (int i = 1; i <= written; ++i) {
    const std::string frequency = decodeFrequency(in);
    labels.push_back(labelOf(frequency));
    Reading r[4];
    decodePointReadings(in, r);
    for (int f = 0; f < 4; ++f) {
      std::string line = frequency + " " + r[f].db + " " + r[f].deg;
      const auto after = in.ConsumeIntegral<std::uint8_t>();
      if (after >= 250) line += " 1 2 3";  // values after the last one a read needs
      line += "\n";
      if (after == 249)
        line += "   \n";
      else if (after == 248)
        line += line;  // a value line where a line without values belongs
      else
        line += "\n";
      files[f] += line;
    }
  }
  for (int f = 0; f < 4; ++f) {
    const auto variant = in.ConsumeIntegral<std::uint8_t>();
    std::string& text = files[f];
    if (variant >= 128 && variant < 192) {  // CR LF line ends
      std::string crlf;
      for (const char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
      }
      text = crlf;
    } else if (variant >= 250 && !text.empty()) {  // a file that ends early
      text.resize(in.ConsumeIntegralInRange<std::size_t>(0, text.size() - 1));
    }
    if (variant != 249) solbound::fuzz::writeFile(kInputNames[f + 1], text);  // or missing
  }
  return labels;
}

/// Earlier summaries or a name taken by a directory, and now and then a failing call.
void decodeSurroundings(FuzzedDataProvider& in, const std::vector<std::string>& labels,
                        Setup& setup) {
  const auto surroundings = in.ConsumeIntegral<std::uint8_t>();
  if (surroundings >= 192 && surroundings < 224) {
    setup.earlierSummary = "an earlier run's line\r\nand another one\r\n";
    solbound::fuzz::writeFile(solbound::kRectangularFile, setup.earlierSummary);
    solbound::fuzz::writeFile(solbound::kPolarFile, setup.earlierSummary);
    setup.summariesExisted = true;
  } else if (surroundings >= 224) {
    const char* const fixed[] = {solbound::kRectangularFile, solbound::kPolarFile,
                                 solbound::kScratchFile};
    const auto which = surroundings % 5;
    if (which < 3) {
      setup.blockedName = fixed[which];
    } else if (!labels.empty() && !labels.back().empty()) {
      setup.blockedName =
          labels.back() + (which == 3 ? solbound::kRegionFileSuffix : solbound::kArcFileSuffix);
    }
    if (!setup.blockedName.empty())
      fs::create_directory(solbound::fuzz::scratchFile(setup.blockedName));
  }
  // Now and then one of the calls that write results, the journal or the lock fails.
  const auto fault = in.ConsumeIntegral<std::uint8_t>();
  if (fault >= 224) setup.failingCall = 1 + fault % 32;
}

/// Writes the five files from the decoder and sets up the directory around them.
void decodeStructured(FuzzedDataProvider& in, Setup& setup) {
  setup.structured = true;
  decodeSettings(in, setup);
  const std::vector<std::string> labels = decodeReadingFiles(in, setup);
  decodeSurroundings(in, labels, setup);
}

/// Writes the files of a raw input: the five texts separated by NUL bytes.
void decodeRaw(std::string_view data) {
  for (std::size_t f = 0; f < std::size(kInputNames); ++f) {
    const std::size_t end = data.find('\0');
    solbound::fuzz::writeFile(kInputNames[f], data.substr(0, end));
    if (end == std::string_view::npos) return;
    data.remove_prefix(end + 1);
  }
}

// ---------------------------------------------------------------------------------------------
// Checks after the run.

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) violated("every output line ends with CR LF");
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

bool isResultFileName(const std::string& name) {
  return name == solbound::kRectangularFile || name == solbound::kPolarFile ||
         (name.size() > 5 && (name.ends_with(solbound::kRegionFileSuffix) ||
                              name.ends_with(solbound::kArcFileSuffix)));
}

void checkPointFile(const fs::path& path) {
  const std::string name = path.filename().string();
  const std::vector<std::string> lines = linesOf(solbound::fuzz::readFile(path));
  if (name.ends_with(solbound::kArcFileSuffix)) {
    if (lines.size() != 24) violated("an arc file has 24 lines");
    for (const std::string& line : lines) {
      if (line.size() != 98) violated("an arc file line has 98 characters");
    }
    return;
  }
  // Result value and K vertices, 24 edge rows, four bound lines.
  if (lines.size() < 29 || lines.size() > 29 + 48) violated("a region file has K + 29 lines");
  const std::size_t vertexLines = lines.size() - 28;
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const bool edgeRow = j >= vertexLines && j < vertexLines + 24;
    if (lines[j].size() != (edgeRow ? 13U : 37U)) violated("region file lines have their widths");
  }
}

/// The value of a summary field, or NaN when it shows no number (asterisks, NaN, Inf).
double fieldValue(const std::string& line, std::size_t column) {
  const std::string field = line.substr(column - 1, 16);
  if (field.find_first_not_of(" -.0123456789") != std::string::npos) return std::nan("");
  return std::strtod(field.c_str(), nullptr);
}

/// lower <= value <= upper, with the slack of the printed seven decimals and of rounding to
/// float; a bound that shows no number is not checked.
bool within(double lower, double value, double upper) {
  if (std::isnan(value)) return true;
  const double scale = std::max({1.0, std::fabs(lower), std::fabs(value), std::fabs(upper)});
  const double slack = 2.0e-7 + 1.0e-6 * scale;
  return !(lower > value + slack) && !(value > upper + slack);
}

/// The region is centred on the result value and holds it: the rectangular bounds hold its real
/// and imaginary part, the upper magnitude bound its magnitude and the phase bounds, up to a
/// whole turn, its phase.
void checkBoundsHoldTheValue(const std::string& rectangular, const std::string& polar) {
  const std::vector<std::string> r = linesOf(rectangular);
  const std::vector<std::string> p = linesOf(polar);
  constexpr double kTurn = 2.0 * 3.14159265358979323846;
  for (std::size_t i = 0; i < r.size() && i < p.size(); ++i) {
    // A point with a value beyond the fields (asterisks), or one that is undefined, is not
    // checked: beyond 1e8 the corners of the region lie so far apart that double arithmetic no
    // longer separates the near ones, and the region loses its shape.
    bool allNumbers = true;
    for (const std::size_t at : {10U, 27U, 44U, 61U, 78U, 95U}) {
      allNumbers =
          allNumbers && !std::isnan(fieldValue(r[i], at)) && !std::isnan(fieldValue(p[i], at));
    }
    if (!allNumbers) continue;
    for (const std::size_t at : {10U, 61U}) {
      if (!within(fieldValue(r[i], at + 17), fieldValue(r[i], at), fieldValue(r[i], at + 34))) {
        violated("the rectangular bounds hold the result value", r[i] + "\n" + p[i]);
      }
    }
    // The polar bounds come from 31 samples per edge and arc, so on a long edge the nearest
    // point to the origin may fall between samples and the lower magnitude bound stay above the
    // true one. The farthest corner is always sampled, and so is a vertex on either side of the
    // ray through the result value.
    if (!within(0.0, fieldValue(p[i], 10), fieldValue(p[i], 44))) {
      violated("the upper magnitude bound holds the magnitude of the result value",
               r[i] + "\n" + p[i]);
    }
    const double phase = fieldValue(p[i], 61);
    const double lower = fieldValue(p[i], 78);
    const double upper = fieldValue(p[i], 95);
    if (std::isnan(phase) || std::isnan(lower) || std::isnan(upper)) continue;
    // A result value on the negative real axis with imaginary part -0 has the phase -pi, for
    // which the rule that turns the range across that axis does not apply: the bounds are
    // then the extremes of the sample angles and leave out the value's own phase.
    if (fieldValue(p[i], 61) == -3.1415927) continue;
    // The phase range comes from 31 samples per edge: where an edge 30 times longer than the
    // distance to the origin sweeps past it, whole quadrants fall between two samples. And
    // samples closer to the origin than 1e-7 count as touching it. The check is for regions
    // that are small against the distance of the result value from the origin, and for values
    // well clear of the origin.
    const double extent = std::max(fieldValue(r[i], 44) - fieldValue(r[i], 27),
                                   fieldValue(r[i], 95) - fieldValue(r[i], 78));
    const double magnitude = fieldValue(p[i], 10);
    if (!(extent < 0.3 * magnitude) || magnitude < 1.0e-5) continue;
    if (!within(lower, phase - kTurn, upper) && !within(lower, phase, upper) &&
        !within(lower, phase + kTurn, upper)) {
      violated("the phase bounds hold the phase of the result value", r[i] + "\n" + p[i]);
    }
  }
}

/// Reads the run's input again, evaluates every point and compares its polar bounds with those
/// from all samples, bit for bit. For a completed run whose input was read.
void checkPolarBoundsOfEveryPoint() {
  static solbound::RunInput input;
  input = solbound::readRunInput(solbound::fuzz::Scratch::get().folder());
  const int n = input.settings.pointCount;
  for (int i = 1; i <= n; ++i) {
    const solbound::PointEvaluation p = solbound::evaluatePoint(
        input.readings[i], input.halfWidths[i], input.settings, solbound::EvaluationOptions{});
    // Before the mend, which evaluatePoint applies to them.
    const solbound::PolarBounds selected = solbound::computePolarBounds(p.region);
    const solbound::PolarBounds all = solbound::computePolarBoundsFromAllSamples(p.region);
    if (std::memcmp(&all, &selected, sizeof all) != 0) {
      violated("the polar bounds from the selected samples are those from all samples");
    }
  }
}

/// The lines of the summary file `name` after a completed run (0 where it is not checked).
std::size_t checkedSummaryLines(const Setup& setup, const char* name, bool evaluated) {
  if (!fs::exists(solbound::fuzz::scratchFile(name))) {
    if (evaluated) violated("a completed run leaves both summary files");
    return 0;
  }
  const std::string text = solbound::fuzz::readFile(solbound::fuzz::scratchFile(name));
  if (setup.structured && setup.pointCount <= 0) {
    if (text != setup.earlierSummary) violated("a run without points keeps earlier summaries");
    return 0;
  }
  if (!evaluated) {
    if (text != setup.earlierSummary) violated("the mode check touches no summary file");
    return 0;
  }
  const std::vector<std::string> lines = linesOf(text);
  for (const std::string& line : lines) {
    if (line.size() != solbound::kSummaryLineWidth) {
      violated("a summary line has the width of its layout");
    }
  }
  return lines.size();
}

void checkCompletedRun(const Setup& setup) {
  // A raw input's mode is not known here: a run that wrote no summary file ended at the mode
  // check.
  const bool evaluated =
      setup.structured ? setup.resultMode == 0 || setup.resultMode == 1
                       : fs::exists(solbound::fuzz::scratchFile(solbound::kRectangularFile)) ||
                             fs::exists(solbound::fuzz::scratchFile(solbound::kPolarFile));
  if (setup.structured && evaluated) {
    const std::string& b = setup.blockedName;
    if (b == solbound::kRectangularFile || b == solbound::kPolarFile ||
        (b == solbound::kScratchFile && setup.pointCount > 0)) {
      violated("a completed run wrote every result file");
    }
  }
  const std::size_t summaryLines[2] = {
      checkedSummaryLines(setup, solbound::kRectangularFile, evaluated),
      checkedSummaryLines(setup, solbound::kPolarFile, evaluated)};
  if (summaryLines[0] != summaryLines[1]) violated("both summary files have one line per point");
  // Only the load radius is refused when negative. A negative magnitude deviation can run a
  // flat region into the origin along the positive real axis, where the neighbour angle 0 of
  // the contact reads as "no contact yet" and the magnitude sampling stops at the origin. Only
  // runs whose bounds of the standards are all zero or positive are checked.
  const solbound::RunSettings settings =
      solbound::readRunSettings(solbound::fuzz::Scratch::get().folder().fd());
  const bool ordinaryBounds =
      !(settings.shortMagnitudeDeviation < 0.0F || settings.loadReflectionRadius < 0.0F ||
        settings.openMagnitudeDeviation < 0.0F || settings.shortPhaseHalfWidthDeg < 0.0F ||
        settings.openPhaseHalfWidthDeg < 0.0F);
  if (evaluated && summaryLines[0] > 0 && ordinaryBounds) {
    checkBoundsHoldTheValue(
        solbound::fuzz::readFile(solbound::fuzz::scratchFile(solbound::kRectangularFile)),
        solbound::fuzz::readFile(solbound::fuzz::scratchFile(solbound::kPolarFile)));
  }
  if (setup.structured && evaluated && setup.pointCount > 0 &&
      summaryLines[0] != static_cast<std::size_t>(setup.pointCount)) {
    violated("the summary files have one line per point");
  }
  for (const auto& entry : fs::directory_iterator(solbound::fuzz::Scratch::get().path())) {
    const std::string name = entry.path().filename().string();
    if (name == solbound::kRectangularFile || name == solbound::kPolarFile ||
        !isResultFileName(name))
      continue;
    if (name == setup.blockedName) continue;
    if (!evaluated) violated("the mode check writes no per-point file");
    checkPointFile(entry.path());
  }
  if (evaluated && summaryLines[0] > 0) checkPolarBoundsOfEveryPoint();
}

/// A result file (or the scratch file) that the run wrote or changed, if any.
bool anythingReplaced(const Setup& setup) {
  for (const auto& entry : fs::directory_iterator(solbound::fuzz::Scratch::get().path())) {
    const std::string name = entry.path().filename().string();
    if ((!isResultFileName(name) && name != solbound::kScratchFile) || name == setup.blockedName) {
      continue;
    }
    if ((name == solbound::kRectangularFile || name == solbound::kPolarFile) &&
        setup.summariesExisted && solbound::fuzz::readFile(entry.path()) == setup.earlierSummary) {
      continue;
    }
    return true;
  }
  return false;
}

void checkInputFailure(const Setup& setup) {
  if (anythingReplaced(setup)) violated("an input failure leaves no result file behind");
}

/// An output failure either replaced nothing, or stopped while the files were rewritten, when
/// the journal finishes them.
void checkOutputFailure(const Setup& setup) {
  if (setup.blockedName.empty() && setup.failingCall == 0) {
    violated("an output failure has a cause");
  }
  if (!anythingReplaced(setup)) return;
  if (setup.failingCall == 0) violated("a refused result file stops the run before any is written");
  if (solbound::finishInterruptedRun(solbound::fuzz::Scratch::get().folder()) !=
      solbound::kExitDone) {
    violated("the journal finishes the files of a run stopped while it rewrote them");
  }
  checkCompletedRun(setup);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  solbound::fuzz::silenceStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  solbound::fuzz::emptyScratch();
  Setup setup;
  if (size > 0 && data[0] >= 0x80) {
    FuzzedDataProvider in(data + 1, size - 1);
    decodeStructured(in, setup);
  } else {
    decodeRaw(std::string_view(reinterpret_cast<const char*>(data), size));
  }

  solbound::fileCalls::failWriteCallAfter(setup.failingCall, ENOSPC);
  const solbound::ExitStatus status =
      solbound::runEvaluation(solbound::fuzz::Scratch::get().folder());
  solbound::fileCalls::failWriteCallAfter(0, 0);
  switch (status) {
    case solbound::kExitDone:
      checkCompletedRun(setup);
      break;
    case solbound::kExitInputFailure:
      checkInputFailure(setup);
      break;
    case solbound::kExitOutputFailure:
      checkOutputFailure(setup);
      break;
    default:
      violated("a run ends with status 0, 1 or 3");
  }
  return 0;
}
