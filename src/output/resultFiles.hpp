#pragma once
// The lines of the result files: the summary lines of RTEVO.TXT and PTEVO.TXT, and the
// per-point region and arc files.

#include "common/complex.hpp"
#include "files/resultSet.hpp"
#include "region/pointRegion.hpp"
#include "summary/bounds.hpp"

namespace solbound {

/// RTEVO.TXT line: frequency, real part of the result value with its bounds, imaginary part
/// with its bounds. b F(7.2), then six times b F(16.7), CR LF.
void appendRectangularLine(TextBuffer& file, float frequency, Complex resultValue,
                           const RectangularBounds& bounds);

/// PTEVO.TXT line: frequency, modulus with its bounds, phase (radians) with its bounds.
void appendPolarLine(TextBuffer& file, float frequency, Complex resultValue,
                     const PolarBounds& bounds);

/// Writes the region file (result value, widened vertices, the 24 edge rows, the eight bounds)
/// and the arc file (the 24 corner-arc rows) of one point's region into the run's result set.
void writePointFiles(ResultSet& results, const char* regionFileName, const char* arcFileName,
                     const PointRegion& pointRegion, const RectangularBounds& rectangular,
                     const PolarBounds& polar);

}  // namespace solbound
