// The public functions of the display resolution over the program's own.

#include "common/displayResolution.hpp"
#include "solbound/displayResolution.hpp"

namespace solbound::api {

float resolutionHalfWidth(int exponent, float resolutionFactor) noexcept {
  return solbound::resolutionHalfWidth(static_cast<float>(exponent), resolutionFactor);
}

float halfUnitOfLastDecimal(int decimals) noexcept {
  return solbound::halfUnitOfLastDecimal(decimals);
}

int displayExponent(double value, int decimals) noexcept {
  return solbound::displayExponent(value, decimals);
}

}  // namespace solbound::api
