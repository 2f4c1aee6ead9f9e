#pragma once
// The modelled one-port analyser behind the bundled example and the benchmark cases: raw
// readings m = e00 + e10e01 G / (1 - e11 G) of the short, open and load standards and of the
// device, with error terms that vary smoothly with frequency. Header only, so that programs
// outside the tools (the benchmarks) can use it too.

#include <cmath>
#include <complex>
#include <numbers>

namespace solbound::example {

using Reflection = std::complex<double>;

inline Reflection polarDb(double db, double radians) {
  return std::polar(std::pow(10.0, db / 20.0), radians);
}

/// The raw readings of one frequency point.
struct ModelReadings {
  Reflection shortReading;
  Reflection openReading;
  Reflection loadReading;
  Reflection deviceReading;
};

/// Readings at `frequencyMhz`. The analyser: directivity about -30..-20 dB, source match
/// -20..-12 dB, tracking 0.9..0.6 with a few ns of test cable (x = f / 4 GHz runs from 0 to 1).
/// The directivity's phase offset keeps every reading's phase at least one degree away from 0:
/// a phase below one degree is written with exponent -1, and its tiny display resolution makes
/// two vertices of the widened region coincide, which a run reports as an error in points.
/// Standards with small offset delays and a load near -40 dB; the device a 35-ohm resistor with
/// 1 nH of series inductance behind a 100 ps line.
inline ModelReadings modelReadings(double frequencyMhz) {
  const double w = 2.0 * std::numbers::pi * frequencyMhz * 1e6;
  const double x = frequencyMhz / 4000.0;
  const Reflection j(0.0, 1.0);
  const Reflection directivity = polarDb(-30.0 + 10.0 * x, 1.2 - w * 0.1e-9);
  const Reflection sourceMatch = polarDb(-20.0 + 8.0 * x, 2.0 - w * 0.15e-9);
  const Reflection tracking = std::polar(0.9 - 0.3 * std::pow(x, 0.75), 0.1 - w * 3.0e-9);
  const auto reading = [&](Reflection g) {
    return directivity + tracking * g / (1.0 - sourceMatch * g);
  };
  const Reflection z = 35.0 + j * w * 1e-9;
  return {reading(-std::exp(-j * w * 32e-12)), reading(std::exp(-j * w * 28e-12)),
          reading(polarDb(-42.0 + 4.0 * x, 1.0 + w * 0.05e-9)),
          reading((z - 50.0) / (z + 50.0) * std::exp(-j * w * 200e-12))};
}

/// A reading as the analyser displays it: 20 log10 |m| dB and the phase in degrees.
struct DisplayedReading {
  double db = 0.0;
  double degrees = 0.0;
};

inline DisplayedReading displayed(Reflection m) {
  return {20.0 * std::log10(std::abs(m)),
          std::atan2(m.imag(), m.real()) * 180.0 / std::numbers::pi};
}

}  // namespace solbound::example
