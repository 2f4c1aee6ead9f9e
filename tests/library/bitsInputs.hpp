#pragma once
// The inputs of the same-bits check: readings of plausible analysers in both result modes, with
// a share of degenerate points (zero half-widths, real readings, open equal to short, a device
// equal to the load), generated alike by both programs of the check.

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <random>

namespace solbound::test {

struct BitsCase {
  int mode = 0;
  bool exactBounds = false;
  float bounds[5] = {};  // short magnitude, load radius, open magnitude, short phase, open phase
  std::complex<float> shortReading, openReading, loadReading, deviceReading;
  float halfWidths[8] = {};  // dB of short, open, load, device; then their degrees
};

inline BitsCase bitsCase(std::mt19937& rng, int index) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double pi = 3.14159265358979323846;
  auto polar = [&](double lo, double hi) {
    return std::polar(lo + (hi - lo) * unit(rng), 2.0 * pi * unit(rng));
  };
  const std::complex<double> e00 = polar(0.005, 0.1);
  const std::complex<double> e11 = polar(0.01, 0.3);
  const std::complex<double> t = polar(0.3, 1.0);
  auto reading = [&](std::complex<double> gamma) {
    const std::complex<double> m = e00 + t * gamma / (1.0 - e11 * gamma);
    return std::complex<float>(static_cast<float>(m.real()), static_cast<float>(m.imag()));
  };
  BitsCase c;
  c.mode = index % 2;
  c.exactBounds = index % 5 == 1;
  const float bounds[5] = {0.01F, 0.02F, 0.01F, 1.0F, 1.0F};
  for (int k = 0; k < 5; ++k) c.bounds[k] = static_cast<float>(bounds[k] * (0.2 + 2.0 * unit(rng)));
  c.shortReading = reading(-1.0);
  c.openReading = reading(1.0);
  c.loadReading = reading(0.0);
  c.deviceReading = reading(polar(0.0, 0.99));
  for (float& h : c.halfWidths) h = static_cast<float>(std::pow(10.0, -1.0 - 4.0 * unit(rng)));
  switch (index % 23) {
    case 3:
      for (float& h : c.halfWidths) h = 0.0F;
      break;
    case 7:
      c.openReading = c.shortReading;
      break;
    case 11:
      c.deviceReading = c.loadReading;
      break;
    case 13:
      c.shortReading = {-0.9F, 0.0F};
      c.openReading = {0.95F, 0.0F};
      c.loadReading = {0.01F, 0.0F};
      c.deviceReading = {0.3F, 0.0F};
      break;
    case 17:
      c.bounds[3] = c.bounds[4] = 0.0F;
      break;
    default:
      break;
  }
  return c;
}

/// Writes the bit patterns of `count` floats to `out`.
inline void writeFloats(std::FILE* out, const float* values, std::size_t count) {
  std::fwrite(values, sizeof(float), count, out);
}

inline void writeInts(std::FILE* out, const std::int32_t* values, std::size_t count) {
  std::fwrite(values, sizeof(std::int32_t), count, out);
}

inline constexpr int kBitsCaseCount = 20000;

}  // namespace solbound::test
