/*
 * Turns the value pair of one Touchstone point into decibels and degrees: toReadingLine converts
 * according to the pair's format, then placePhase folds the phase into the requested range.
 * Neither keeps state, so points can be converted in any order.
 */
#include "readingConversion.hpp"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "importError.hpp"

namespace solbound::importer {
namespace {

double placePhase(double degrees, PhaseRange range) {
  if (range == PhaseRange::kPositive) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
  }
  // A phase already in range returns before fmod, so -180 stays as it is; beyond it, 200 becomes
  // -160 and -200 becomes 160.
  if (degrees >= -180.0 && degrees <= 180.0) return degrees;
  degrees = std::fmod(degrees, 360.0);
  if (degrees > 180.0) return degrees - 360.0;
  if (degrees <= -180.0) return degrees + 360.0;
  return degrees;
}

}  // namespace

ReadingLine toReadingLine(const TouchstonePoint& point, DataFormat format, PhaseRange range) {
  ReadingLine line{point.frequencyMhz, 0.0, 0.0};
  switch (format) {
    case DataFormat::kRealImaginary:
      line.db = 20.0 * std::log10(std::hypot(point.first, point.second));
      line.degrees = std::atan2(point.second, point.first) * (180.0 / std::numbers::pi);
      break;
    case DataFormat::kMagnitudeAngle:
      // Checked before the logarithm, which would give NaN.
      if (point.first < 0.0) {
        char text[64];
        std::snprintf(text, sizeof text, "at %.1f MHz the magnitude %g is negative",
                      point.frequencyMhz, point.first);
        throw ImportError(text);
      }
      line.db = 20.0 * std::log10(point.first);
      line.degrees = point.second;
      break;
    case DataFormat::kDbAngle:
      line.db = point.first;
      line.degrees = point.second;
      break;
  }
  line.degrees = placePhase(line.degrees, range);
  return line;
}

}  // namespace solbound::importer
