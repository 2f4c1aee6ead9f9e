#pragma once
// Turning a Touchstone S11 pair into a reading of the reading files: dB and degrees.

#include "readingFileWriter.hpp"
#include "touchstoneReader.hpp"

namespace solbound::importer {

/// Where phases are placed. The usual (-180, 180] writes a negative phase with one mantissa
/// decimal fewer when four are asked for (the layout has nine characters for it); [0, 360) keeps
/// every phase non-negative, so each one carries all its decimals.
enum class PhaseRange { kSymmetric, kPositive };

/// Takes a point, the format of its pair and the phase range, and gives the reading: dB is
/// 20 log10 of the magnitude, the phase in degrees is that of the pair (RI: atan2 of imaginary
/// and real part, so the sign of a zero imaginary part is kept), brought into the range; in the
/// usual range a phase from -180 to 180 stays as given. All in double precision. A negative
/// magnitude (MA) throws ImportError naming the frequency; a magnitude of 0 gives -inf dB, which
/// the writer refuses.
ReadingLine toReadingLine(const TouchstonePoint& point, DataFormat format, PhaseRange range);

}  // namespace solbound::importer
