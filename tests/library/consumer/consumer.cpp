// Corrects a reading of 0.5 on an ideal instrument: the result is 0.5 inside its bounds; the
// installed headers give the version and the display resolution too.
#include <solbound/displayResolution.hpp>
#include <solbound/solbound.hpp>

#include <cstdio>

int main() {
  namespace api = solbound::api;
  const api::EvaluationSettings settings{
      api::ResultMode::kReflection, {0.01F, 0.02F, 0.01F, 1.0F, 1.0F}, false};
  const api::Readings readings{{-1, 0}, {1, 0}, {0, 0}, {0.5F, 0}};
  const api::ResolutionHalfWidths halfWidths{0.0005F, 0.0005F, 0.0005F, 0.0005F,
                                             0.005F,  0.005F,  0.005F,  0.005F};
  const api::PointResult r = api::evaluatePoint(settings, readings, halfWidths);
  std::printf("value %.7f %.7f, real part %.7f to %.7f, %d vertices\n", r.resultValue.re,
              r.resultValue.im, r.bounds.lowerReal, r.bounds.upperReal, r.region.vertexCount);
  std::printf("solbound %s, resolution factor %g for 4 decimals\n", api::kVersion,
              double(api::halfUnitOfLastDecimal(4)));
  const bool ok = api::kVersionMajor >= 1 && api::halfUnitOfLastDecimal(4) == 0.00005F &&
                  r.resultValue.re == 0.5F && r.bounds.lowerReal < 0.5F &&
                  r.bounds.upperReal > 0.5F && r.region.vertexCount > 0;
  return ok ? 0 : 1;
}
