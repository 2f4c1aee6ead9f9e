/*
 * Checks how one raw Touchstone point becomes a line in dB and degrees, for each data format and
 * both phase ranges. A table of points runs through the conversion and is compared by value and by
 * sign of the phase; a separate test covers negative and zero magnitudes.
 */
#include "importer.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace solbound::importer {
namespace {

TEST(ToReadingLine, GivesDbAndDegreesInThePhaseRange) {
  using enum DataFormat;
  using enum PhaseRange;
  struct Case {
    DataFormat format;
    PhaseRange range;
    double first, second;
    double db, degrees;
  };
  // A positive phase of 270 stands for the -90 degrees of 0 - 10j, whose magnitude 10 gives 20 dB.
  const Case cases[] = {
      {kRealImaginary, kSymmetric, 0.0, 0.1, -20.0, 90.0},
      {kRealImaginary, kSymmetric, -1.0, 0.0, 0.0, 180.0},
      {kRealImaginary, kSymmetric, -1.0, -0.0, 0.0, -180.0},  // the zero's sign is kept
      {kRealImaginary, kPositive, 0.0, -10.0, 20.0, 270.0},
      {kMagnitudeAngle, kSymmetric, 0.1, -180.0, -20.0, -180.0},
      {kMagnitudeAngle, kSymmetric, 1.0, 190.0, 0.0, -170.0},
      {kMagnitudeAngle, kSymmetric, 1.0, -190.0, 0.0, 170.0},
      {kMagnitudeAngle, kSymmetric, 1.0, 725.0, 0.0, 5.0},
      {kDbAngle, kSymmetric, -3.5, 12.25, -3.5, 12.25},
      {kDbAngle, kPositive, -3.5, -30.0, -3.5, 330.0},
      {kDbAngle, kPositive, -3.5, 360.0, -3.5, 0.0},
  };
  // The dB value passes through a logarithm and gets a small tolerance; the phases must match
  // exactly.
  for (const Case& c : cases) {
    const ReadingLine line = toReadingLine({123.4, c.first, c.second}, c.format, c.range);
    EXPECT_EQ(line.frequencyMhz, 123.4);
    EXPECT_NEAR(line.db, c.db, 1e-12) << c.first << " " << c.second;
    EXPECT_EQ(line.degrees, c.degrees) << c.first << " " << c.second;
    EXPECT_EQ(std::signbit(line.degrees), std::signbit(c.degrees)) << c.first << " " << c.second;
  }
}

TEST(ToReadingLine, RefusesANegativeMagnitudeNamingTheFrequency) {
  try {
    // Reaching the next line means that nothing was thrown, which has to count as a failure.
    toReadingLine({123.4, -0.5, 10.0}, DataFormat::kMagnitudeAngle, PhaseRange::kSymmetric);
    ADD_FAILURE();
  } catch (const ImportError& error) {
    EXPECT_STREQ(error.what(), "at 123.4 MHz the magnitude -0.5 is negative");
  }
  // A magnitude of 0 gives -inf dB, which the writer refuses with the frequency.
  EXPECT_EQ(toReadingLine({1.0, 0.0, 0.0}, DataFormat::kRealImaginary, PhaseRange::kSymmetric).db,
            -INFINITY);
}

}  // namespace
}  // namespace solbound::importer
