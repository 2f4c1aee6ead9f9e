#pragma once
// The files a finished run leaves behind, read by their fixed columns: the summary files
// RTEVO.TXT and PTEVO.TXT, and each point's region file and arc file. Every failure names the
// file (and the line and columns where one breaks the layout).
#include <array>
#include <cstddef>
#include <filesystem>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/limits.hpp"

namespace solbound::plot {

// The one failure of reading a run: a file that is missing or does not have the layout the
// run writes. It names the file so that the console line can say which one.
class InputError : public std::runtime_error {
 public:
  /// `file` as it should appear on the console; `reason` says what is wrong with it.
  InputError(std::string file, const std::string& reason)
      : std::runtime_error(file + ": " + reason), file_(std::move(file)) {}

  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

// One field of a fixed-column result line: a number, or one of the texts that stand for a value
// that has no number (a row of asterisks for a value too wide for its field, NaN, Inf).
enum class FieldState {
  kNumber,      // an ordinary number
  kOverflow,    // asterisks: the value did not fit its field
  kNotANumber,  // NaN
  kInfinite,    // Inf or -Inf
};

struct Field {
  FieldState state = FieldState::kNotANumber;
  double value = 0.0;  // only meaningful for kNumber
  std::string text;    // the field without its leading blanks, as it stands in the file

  bool isNumber() const { return state == FieldState::kNumber; }
};

/// Parses the columns of a fixed-point field with `decimals` decimals (leading blanks allowed).
/// Gives nothing when the text is none of: such a number, asterisks, NaN, Inf, -Inf.
std::optional<Field> parseFixedField(std::string_view columns, int decimals);

/// Parses the columns of an integer field. Gives nothing when the text is none of: an integer,
/// asterisks, NaN, Inf, -Inf.
std::optional<Field> parseIntegerField(std::string_view columns);

/// Short words for a field that holds no number, for notes: "asterisks (value too wide for its
/// field)", "NaN", "infinite"; empty for a number.
std::string describeMissing(const Field& field);

// Reading a result file as lines.
/// The lines of the file, each without its line end (a line feed with or without a carriage
/// return before it; a last line without a line end counts too). Throws InputError naming the
/// file when it is missing or cannot be read.
std::vector<std::string> readLines(const std::filesystem::path& file);

/// The name of a file as the console line and the notes show it.
std::string displayName(const std::filesystem::path& file);

// What each field of the summary lines and the region file holds, in words for notes and
// table headings.
/// The six value fields of an RTEVO.TXT line, in column order.
inline const std::array<std::string, 6> kRectangularFieldNames = {
    "real part",      "lower bound of the real part",      "upper bound of the real part",
    "imaginary part", "lower bound of the imaginary part", "upper bound of the imaginary part"};

/// The six value fields of a PTEVO.TXT line, in column order.
inline const std::array<std::string, 6> kPolarFieldNames = {
    "magnitude", "lower bound of the magnitude", "upper bound of the magnitude",
    "phase",     "lower bound of the phase",     "upper bound of the phase"};

// The summary files: RTEVO.TXT (real and imaginary part with their bounds) and PTEVO.TXT
// (magnitude and phase with their bounds), one line per frequency point.
struct SummaryLine {
  Field frequency;
  /// In RTEVO.TXT: real part, its lower and upper bound, imaginary part, its lower and upper
  /// bound. In PTEVO.TXT: magnitude, lower, upper, phase (radians), lower, upper.
  std::array<Field, 6> values;
};

/// Reads every line of a summary file (110 columns: blank, F(7.2), six times blank, F(16.7)).
/// Throws InputError naming the file when it is missing or a line breaks the layout.
std::vector<SummaryLine> readSummaryFile(const std::filesystem::path& file);

// The region file of one frequency point ("<label>R.TXT"): the result value, the vertices of
// the widened region polygon, the edge table and the eight bounds.
/// Rows of the edge table and of the corner-arc table: one per corner the run can hold.
inline constexpr std::size_t kTableRows = static_cast<std::size_t>(kMaxCorners);
/// Most vertices a widened region polygon has.
inline constexpr std::size_t kMaxWidenedVertices = static_cast<std::size_t>(kMaxPolygonVertices);

struct PlanePoint {
  Field re;
  Field im;
};

/// One straight edge of the widened region: the numbers of its two vertices (1..K); a row with
/// both numbers 0 is unused.
struct EdgeRow {
  Field firstVertex;
  Field secondVertex;
};

struct BoundPair {
  Field lower;
  Field upper;
};

/// A stored phase range this wide is the full turn 0 to 2 pi (6.2831855 in the files): every
/// phase is possible, the region lies around the origin.
inline constexpr double kFullTurnWidth = 2.0 * std::numbers::pi - 1e-5;

struct RegionFile {
  PlanePoint value;
  std::vector<PlanePoint> vertices;  // vertex j at index j - 1
  std::array<EdgeRow, kTableRows> edges;
  BoundPair real;
  BoundPair imaginary;
  BoundPair magnitude;
  BoundPair phase;  // radians
};

/// Reads a region file of K + 29 lines (K = 0..48 found from the line count). Throws InputError
/// naming the file when it is missing, a line breaks the layout or a row number is out of place,
/// or an edge names a vertex that the file does not have.
RegionFile readRegionFile(const std::filesystem::path& file);

// The arc file of one frequency point ("<label>A.TXT"): the corner-arc table. The arc of a row
// is centre + radius * (cos phi, sin phi) for phi running counter-clockwise from startAngle to
// endAngle (radians).
struct ArcRow {
  Field startVertex;  // vertex of the widened polygon where the arc meets the incoming edge
  Field endVertex;    // vertex where it meets the outgoing edge; both 0 in an unused row
  Field centreRe;
  Field centreIm;
  Field radius;
  Field startAngle;
  Field endAngle;
};

using ArcTable = std::array<ArcRow, kTableRows>;

/// Reads the 24 rows of an arc file (98 columns each). Throws InputError naming the file when
/// it is missing, has another number of lines, or a line breaks the layout.
ArcTable readArcFile(const std::filesystem::path& file);

}  // namespace solbound::plot
