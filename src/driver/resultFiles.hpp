#pragma once
// The lines of the result files: the summary lines of RTEVO.TXT and PTEVO.TXT, and the
// per-point region and arc files.

#include <cstddef>

#include "common/complex.hpp"
#include "common/limits.hpp"
#include "common/regionPolygon.hpp"
#include "driver/resultSet.hpp"
#include "region/boundaryTables.hpp"
#include "summary/bounds.hpp"

namespace solbound {

/// Bytes of a summary line (110 characters, CR LF), of the scratch line of the resolution
/// reading, and the most a region file (48 widened vertices) and an arc file can hold.
inline constexpr std::size_t kSummaryLineBytes = 112;
inline constexpr std::size_t kScratchLineBytes = 7;
inline constexpr std::size_t kMaxRegionFileBytes =
    (1 + kMaxPolygonVertices + 4) * std::size_t{39} + kMaxCorners * std::size_t{15};
inline constexpr std::size_t kMaxArcFileBytes = kMaxCorners * std::size_t{100};

/// RTEVO.TXT line: frequency, real part of the result value with its bounds, imaginary part
/// with its bounds. b F(7.2), then six times b F(16.7), CR LF.
void appendRectangularLine(TextBuffer& file, float frequency, Complex resultValue,
                           const RectangularBounds& bounds);

/// PTEVO.TXT line: frequency, modulus with its bounds, phase (radians) with its bounds.
void appendPolarLine(TextBuffer& file, float frequency, Complex resultValue,
                     const PolarBounds& bounds);

/// Writes the region file (result value, widened vertices 1..vertexCount, the 24 edge rows,
/// the eight bounds) and the arc file (the 24 corner-arc rows) of one point into the run's
/// result set.
void writePointFiles(ResultSet& results, const char* regionFileName, const char* arcFileName,
                     Complex resultValue, const RegionPolygon& widened, int vertexCount,
                     const EdgeTable& edges, const CornerArcTable& arcs,
                     const RectangularBounds& rectangular, const PolarBounds& polar);

}  // namespace solbound
