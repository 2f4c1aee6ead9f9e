#pragma once
// The result files of a run, written and read here by the one layout (fileLayout.hpp): the
// summary lines of RTEVO.TXT and PTEVO.TXT, and the per-point region and arc files. The program
// writes them; the report reads them back field by field.

#include <array>
#include <cstddef>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "common/boundaryTables.hpp"
#include "common/bounds.hpp"
#include "common/complex.hpp"
#include "common/regionPolygon.hpp"
#include "files/fileLayout.hpp"
#include "files/fixedColumns.hpp"
#include "files/resultSet.hpp"

namespace solbound {

// Writing.

// The bounds' text: kNearest rounds every field to nearest, as the legacy files do; kOutward
// rounds each lower bound down and each upper bound up at its last decimal, so that the bounds
// hold as written (the value fields stay rounded to nearest).

/// RTEVO.TXT line: frequency, real part of the result value with its bounds, imaginary part
/// with its bounds. b F(7.2), then six times b F(16.7), CR LF.
void appendRectangularLine(TextBuffer& file, float frequency, Complex resultValue,
                           const RectangularBounds& bounds,
                           BoundRounding rounding = BoundRounding::kNearest);

/// PTEVO.TXT line: frequency, modulus with its bounds, phase (radians) with its bounds.
void appendPolarLine(TextBuffer& file, float frequency, Complex resultValue,
                     const PolarBounds& bounds, BoundRounding rounding = BoundRounding::kNearest);

/// What a point's region and arc file hold: the result value, the widened polygon, the edge and
/// corner-arc tables of its boundary and the eight bounds.
struct PointFileContents {
  Complex resultValue;
  const Polygon& widened;
  const EdgeTable& edges;
  const CornerArcTable& arcs;
  const RectangularBounds& rectangular;
  const PolarBounds& polar;
  BoundRounding boundText = BoundRounding::kNearest;  // of the eight bound lines
};

/// Writes the region file (result value, widened vertices, the 24 edge rows, the eight bounds)
/// and the arc file (the 24 corner-arc rows) of one point into the run's result set.
void writePointFiles(ResultSet& results, const char* regionFileName, const char* arcFileName,
                     const PointFileContents& contents);

// Reading.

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

/// Reads every line of a summary file (kSummaryLineWidth columns: blank, F(7.2), six times blank,
/// F(16.7)).
/// Throws InputError naming the file when it is missing or a line breaks the layout.
std::vector<SummaryLine> readSummaryFile(const std::filesystem::path& file);

// The region file of one frequency point ("<label>R.TXT"): the result value, the vertices of
// the widened region polygon, the edge table and the eight bounds.
/// Rows of the edge table and of the corner-arc table: one per corner the run can hold.
inline constexpr std::size_t kTableRows = static_cast<std::size_t>(kEdgeRows);
static_assert(kEdgeRows == kArcRows);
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

/// Reads the 24 rows of an arc file (kArcRowWidth columns each). Throws InputError naming the file
/// when it is missing, has another number of lines, or a line breaks the layout.
ArcTable readArcFile(const std::filesystem::path& file);

}  // namespace solbound
