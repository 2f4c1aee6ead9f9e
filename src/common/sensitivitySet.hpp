#pragma once
// The thirteen sensitivity coefficients of one frequency point: the complex change of the
// corrected value per unit of each uncertain quantity. The members are named; their order is
// that in which the region sums the contributions (src/region/contributions.hpp).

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

}  // namespace solbound
