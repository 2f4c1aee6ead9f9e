#pragma once
// The four raw readings of a frequency point and the display-resolution half-widths of their
// values, always in the order short, open, load, device (the order of the reading files SH.SC,
// OP.OC, LD.LD, ME.ME), and the per-point arrays the input fills with them.

#include <array>

#include "common/complex.hpp"
#include "common/limits.hpp"
#include "common/oneBased.hpp"

namespace solbound {

/// The four raw readings of one point.
struct PointReadings {
  Complex shortReading;
  Complex openReading;
  Complex loadReading;
  Complex deviceReading;
};

/// A reading as its file holds it: magnitude in dB and phase in degrees, each the value of its
/// decimal text in double precision (within one unit in the double's last place of the text;
/// the float readings the evaluation uses are the text's nearest floats, read apart).
struct ReadingValue {
  double magnitudeDb = 0.0;
  double phaseDeg = 0.0;
};

/// The values of the four raw readings of one point, as their files hold them.
struct PointReadingValues {
  ReadingValue shortReading;
  ReadingValue openReading;
  ReadingValue loadReading;
  ReadingValue deviceReading;
};

/// The eight display-resolution half-widths of one frequency point: dB values in dB, phase
/// values in degrees.
struct PointHalfWidths {
  float shortDb = 0.0F;
  float openDb = 0.0F;
  float loadDb = 0.0F;
  float deviceDb = 0.0F;
  float shortDeg = 0.0F;
  float openDeg = 0.0F;
  float loadDeg = 0.0F;
  float deviceDeg = 0.0F;

  /// The members in this order, for operations that treat them alike.
  std::array<float*, 8> members() {
    return {&shortDb, &openDb, &loadDb, &deviceDb, &shortDeg, &openDeg, &loadDeg, &deviceDeg};
  }
  friend constexpr bool operator==(const PointHalfWidths&, const PointHalfWidths&) = default;
};

/// One complex reading per frequency point, entries 1..pointCount.
using ReadingArray = OneBased<Complex, kMaxFrequencyPoints>;
/// One real value per frequency point, entries 1..pointCount.
using PointArray = OneBased<float, kMaxFrequencyPoints>;
/// The display-resolution half-widths of every frequency point, entries 1..pointCount.
using HalfWidthArray = OneBased<PointHalfWidths, kMaxFrequencyPoints>;

}  // namespace solbound
