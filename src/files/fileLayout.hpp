#pragma once
// The names and fixed layouts of the files a run reads and writes, in one place for the program
// and its companions.

#include <cstddef>

#include "common/limits.hpp"

namespace solbound {

// Files of the working directory.
inline constexpr const char* kSettingsFile = "INPUT.TXT";
inline constexpr const char* kShortReadingFile = "SH.SC";
inline constexpr const char* kOpenReadingFile = "OP.OC";
inline constexpr const char* kLoadReadingFile = "LD.LD";
inline constexpr const char* kDeviceReadingFile = "ME.ME";  // its frequencies name the points
inline constexpr const char* kRectangularFile = "RTEVO.TXT";
inline constexpr const char* kPolarFile = "PTEVO.TXT";
inline constexpr const char* kScratchFile = "TEMP.TXT";
/// A point's region and arc files are named by its label followed by these.
inline constexpr const char* kRegionFileSuffix = "R.TXT";
inline constexpr const char* kArcFileSuffix = "A.TXT";

// Reading files: two lines per point, the value line read in its first 29 characters. The
// display resolution of the dB and the degree value is the decimal exponent in characters 18-19
// and 28-29 (numbered from 1).
inline constexpr std::size_t kReadingLineWidth = 29;
inline constexpr std::size_t kDbExponentColumn = 18;
inline constexpr std::size_t kDegExponentColumn = 28;

/// A fixed-point field F(width.decimals).
struct FixedLayout {
  int width;
  int decimals;
};

// Result files: every line ends with CR LF, every field is preceded by one blank.
inline constexpr FixedLayout kFrequencyField{7, 2};  // RTEVO.TXT, PTEVO.TXT: the frequency
inline constexpr FixedLayout kValueField{16, 7};     // every other real of the result files
inline constexpr int kVertexNumberWidth = 2;         // region file: I(2) before a pair of values
inline constexpr int kRowNumberWidth = 3;            // edge and arc rows: I(3) numbers
/// Values of a summary line after the frequency: the value and its two bounds, twice.
inline constexpr int kSummaryValues = 6;
/// Fields per corner-arc row after its three numbers: centre (re, im), radius, start and end
/// angle.
inline constexpr int kArcRowValues = 5;

/// Characters of a field with the blank before it.
constexpr std::size_t withBlank(int width) {
  return 1 + static_cast<std::size_t>(width);
}
/// Characters of the lines, without their CR LF. A summary line: the frequency and six values
/// (110). A region file's value, vertex and bound lines: I(2) and two values (37). An edge row:
/// a blank and three I(3) numbers, the row's and its two vertices' (13). An arc row: the same
/// and five values (98).
inline constexpr std::size_t kSummaryLineWidth =
    withBlank(kFrequencyField.width) + kSummaryValues * withBlank(kValueField.width);
inline constexpr std::size_t kPairLineWidth =
    withBlank(kVertexNumberWidth) + 2 * withBlank(kValueField.width);
inline constexpr std::size_t kEdgeRowWidth = 1 + 3 * withBlank(kRowNumberWidth);
inline constexpr std::size_t kArcRowWidth =
    kEdgeRowWidth + kArcRowValues * withBlank(kValueField.width);
static_assert(kSummaryLineWidth == 110 && kPairLineWidth == 37 && kEdgeRowWidth == 13 &&
              kArcRowWidth == 98);
/// Bytes of a summary line with its CR LF (112).
inline constexpr std::size_t kSummaryLineBytes = kSummaryLineWidth + 2;
/// Bytes of the scratch line TEMP.TXT holds: two exponent fields, a blank, CR LF.
inline constexpr std::size_t kScratchLineBytes = 7;
/// The most a region file (48 widened vertices) and an arc file can hold.
inline constexpr std::size_t kMaxRegionFileBytes =
    (1 + kMaxPolygonVertices + 4) * (kPairLineWidth + 2) + kMaxCorners * (kEdgeRowWidth + 2);
inline constexpr std::size_t kMaxArcFileBytes = kMaxCorners * (kArcRowWidth + 2);

// Region file <label>R.TXT: the result value (number 0), the widened vertices 1..K
// (K <= kMaxPolygonVertices), kEdgeRows edge rows, kBoundLines lines of bounds (rectangular
// real, imaginary, polar magnitude, phase). Arc file <label>A.TXT: kArcRows rows.
inline constexpr int kEdgeRows = kMaxCorners;
inline constexpr int kArcRows = kMaxCorners;
inline constexpr int kBoundLines = 4;

}  // namespace solbound
