#pragma once
// The thirteen sensitivity coefficients of one frequency point: the complex change of the
// corrected value per unit of each uncertain quantity, in this fixed order.

#include <array>

#include "common/complex.hpp"

namespace solbound {

struct SensitivitySet {
  Complex perDeviceDb;                // per dB of the device reading's magnitude
  Complex perShortDb;                 // per dB of the short reading's magnitude
  Complex perLoadDb;                  // per dB of the load reading's magnitude
  Complex perOpenDb;                  // per dB of the open reading's magnitude
  Complex perDevicePhase;             // per radian of the device reading's phase
  Complex perShortPhase;              // per radian of the short reading's phase
  Complex perLoadPhase;               // per radian of the load reading's phase
  Complex perOpenPhase;               // per radian of the open reading's phase
  Complex perShortStandardPhase;      // per radian of the short standard's phase
  Complex perOpenStandardPhase;       // per radian of the open standard's phase
  Complex perShortStandardMagnitude;  // per unit of the short standard's magnitude
  Complex perLoadStandardReflection;  // per unit of the load standard's reflection, any direction
  Complex perOpenStandardMagnitude;   // per unit of the open standard's magnitude

  static constexpr int kMemberCount = 13;

  /// The members in set order, for operations that treat them alike.
  std::array<Complex*, kMemberCount> members() {
    return {&perDeviceDb,
            &perShortDb,
            &perLoadDb,
            &perOpenDb,
            &perDevicePhase,
            &perShortPhase,
            &perLoadPhase,
            &perOpenPhase,
            &perShortStandardPhase,
            &perOpenStandardPhase,
            &perShortStandardMagnitude,
            &perLoadStandardReflection,
            &perOpenStandardMagnitude};
  }
  friend constexpr bool operator==(const SensitivitySet&, const SensitivitySet&) = default;
};

/// The coefficient of a standard's one-sided magnitude contribution, whose segment runs from 0
/// to coefficient * extent. A passive standard's magnitude lies below its nominal 1, by at most
/// the extent: the segment runs toward -perMagnitude, so the coefficient is negated in both parts
/// (exact, the same bits as negating the extent). The legacy side keeps perMagnitude itself and
/// so stands for a magnitude from 1 up to 1 + extent.
constexpr Complex magnitudeSideCoefficient(Complex perMagnitude, bool legacySide) {
  return legacySide ? perMagnitude : negate(perMagnitude);
}

/// The eight display-resolution half-widths of one frequency point: dB values in dB, phase
/// values in degrees.
struct PointHalfWidths {
  float deviceDb = 0.0F;
  float shortDb = 0.0F;
  float loadDb = 0.0F;
  float openDb = 0.0F;
  float deviceDeg = 0.0F;
  float shortDeg = 0.0F;
  float loadDeg = 0.0F;
  float openDeg = 0.0F;

  /// The members in this order, for operations that treat them alike.
  std::array<float*, 8> members() {
    return {&deviceDb, &shortDb, &loadDb, &openDb, &deviceDeg, &shortDeg, &loadDeg, &openDeg};
  }
  friend constexpr bool operator==(const PointHalfWidths&, const PointHalfWidths&) = default;
};

}  // namespace solbound
