// The library's public interface over the program's own point evaluation. This is the one place
// where the public types meet the internal ones: a change of the internal types only touches the
// conversions here.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "common/resolutionHalfWidth.hpp"
#include "evaluation/evaluatePoint.hpp"
#include "input/readingToComplex.hpp"
#include "library/internalConversions.hpp"
#include "solbound/solbound.hpp"
#include "summary/standardUncertainty.hpp"

namespace solbound::api {
namespace {

Complex toInternal(ComplexValue z) {
  return {z.re, z.im};
}
ComplexValue toPublic(Complex z) {
  return {z.re, z.im};
}

RunSettings toInternal(const EvaluationSettings& s) {
  RunSettings settings;
  settings.resultMode = static_cast<std::int32_t>(s.mode);
  settings.shortMagnitudeDeviation = s.bounds.shortMagnitudeDeviation;
  settings.loadReflectionRadius = s.bounds.loadReflectionRadius;
  settings.openMagnitudeDeviation = s.bounds.openMagnitudeDeviation;
  settings.shortPhaseHalfWidthDeg = s.bounds.shortPhaseHalfWidthDeg;
  settings.openPhaseHalfWidthDeg = s.bounds.openPhaseHalfWidthDeg;
  settings.exactBounds = s.exactBounds;
  settings.legacyMagnitudeSide = s.legacyMagnitudeSide;
  return settings;
}

PointHalfWidths toInternal(const ResolutionHalfWidths& h) {
  return {h.deviceDb, h.shortDb, h.loadDb, h.openDb, h.deviceDeg, h.shortDeg, h.loadDeg, h.openDeg};
}

Sensitivities toPublic(const SensitivitySet& c) {
  return {toPublic(c.perDeviceDb),
          toPublic(c.perShortDb),
          toPublic(c.perLoadDb),
          toPublic(c.perOpenDb),
          toPublic(c.perDevicePhase),
          toPublic(c.perShortPhase),
          toPublic(c.perLoadPhase),
          toPublic(c.perOpenPhase),
          toPublic(c.perShortStandardPhase),
          toPublic(c.perOpenStandardPhase),
          toPublic(c.perShortStandardMagnitude),
          toPublic(c.perLoadStandardReflection),
          toPublic(c.perOpenStandardMagnitude)};
}

/// A vertex number held as a whole-number float.
std::int32_t vertexNumber(float value) {
  return static_cast<std::int32_t>(value);
}

Region toPublicRegion(const PointRegion& r) {
  Region region;
  region.cornerCount = std::clamp(r.corners.count, 0, kMaxCorners);
  for (int i = 1; i <= region.cornerCount + 1 && i <= kMaxCorners + 1; ++i) {
    region.corners[static_cast<std::size_t>(i - 1)] = toPublic(r.corners.vertex[i]);
  }
  region.discRadius = r.discRadius;
  region.vertexCount = std::clamp(r.widened.count, 0, kMaxPolygonVertices);
  for (int i = 1; i <= region.vertexCount; ++i) {
    region.polygon[static_cast<std::size_t>(i - 1)] = toPublic(r.widened.vertex[i]);
  }
  for (int i = 1; i <= kMaxCorners; ++i) {
    const solbound::CornerArc& a = r.arcs[i];
    region.arcs[static_cast<std::size_t>(i - 1)] = {vertexNumber(a.startVertex),
                                                    vertexNumber(a.endVertex),
                                                    {a.centreRe, a.centreIm},
                                                    a.radius,
                                                    a.startAngle,
                                                    a.endAngle};
    region.edges[static_cast<std::size_t>(i - 1)] = {r.edges[i].firstVertex,
                                                     r.edges[i].secondVertex};
  }
  region.coincidentEdges = r.zeroLengthEdges;
  return region;
}

Bounds toPublicBounds(const PointEvaluation& p) {
  return {p.rectangular.lowerReal,      p.rectangular.upperReal, p.rectangular.lowerImaginary,
          p.rectangular.upperImaginary, p.polar.lowerMagnitude,  p.polar.upperMagnitude,
          p.polar.lowerPhase,           p.polar.upperPhase};
}

}  // namespace

EvaluationSettings fromRunSettings(const RunSettings& s) {
  return {s.resultMode == 1 ? ResultMode::kImpedance : ResultMode::kReflection,
          {s.shortMagnitudeDeviation, s.loadReflectionRadius, s.openMagnitudeDeviation,
           s.shortPhaseHalfWidthDeg, s.openPhaseHalfWidthDeg},
          s.exactBounds,
          s.legacyMagnitudeSide};
}

ComplexValue fromComplex(Complex z) {
  return toPublic(z);
}

ResolutionHalfWidths fromPointHalfWidths(const PointHalfWidths& h) {
  return {h.shortDb, h.openDb, h.loadDb, h.deviceDb, h.shortDeg, h.openDeg, h.loadDeg, h.deviceDeg};
}

PointResult evaluatePoint(const EvaluationSettings& settings, const Readings& readings,
                          const ResolutionHalfWidths& halfWidths) noexcept {
  const RunSettings runSettings = toInternal(settings);
  const PointReadings pointReadings{
      toInternal(readings.shortReading), toInternal(readings.loadReading),
      toInternal(readings.openReading), toInternal(readings.deviceReading)};
  const PointHalfWidths pointHalfWidths = toInternal(halfWidths);
  const PointEvaluation p = solbound::evaluatePoint(pointReadings, pointHalfWidths, runSettings);

  PointResult result;
  result.resultValue = toPublic(p.resultValue);
  result.correctedGamma = toPublic(p.correctedGamma);
  result.errorTerms = {toPublic(p.errorTerms.directivity), toPublic(p.errorTerms.sourceMatch),
                       toPublic(p.errorTerms.reflectionTracking)};
  result.sensitivities = toPublic(p.resultSensitivities);
  result.gammaSensitivities = toPublic(p.sensitivities);
  result.region = toPublicRegion(p.region);
  result.bounds = toPublicBounds(p);
  const StandardBounds& b = settings.bounds;
  const StandardUncertainty u = computeStandardUncertainty(
      p.resultSensitivities, pointHalfWidths,
      {b.shortPhaseHalfWidthDeg, b.openPhaseHalfWidthDeg, b.shortMagnitudeDeviation,
       b.openMagnitudeDeviation, b.loadReflectionRadius, settings.legacyMagnitudeSide});
  result.statistical = {toPublic(u.meanOffset), u.varianceReal, u.covariance, u.varianceImaginary};
  result.firstOrderExcess = p.firstOrderExcess;
  return result;
}

static_assert(int(EnclosureFailure::kNotFinite) == int(solbound::EnclosureFailure::kNotFinite) &&
              int(EnclosureFailure::kMayReachOpen) ==
                  int(solbound::EnclosureFailure::kMayReachOpen) &&
              kMaxRigorousPieces == kMaxEnclosurePieces);

RigorousResult evaluateRigorousPoint(const EvaluationSettings& settings,
                                     const DisplayedReadings& readings,
                                     const ResolutionHalfWidths& halfWidths) noexcept {
  const auto value = [](DisplayedReading r) { return ReadingValue{r.magnitudeDb, r.phaseDeg}; };
  const PointReadingValues values{value(readings.shortReading), value(readings.loadReading),
                                  value(readings.openReading), value(readings.deviceReading)};
  const auto complex = [](ReadingValue r) { return readingToComplex(r.magnitudeDb, r.phaseDeg); };
  const PointReadings pointReadings{complex(values.shortReading), complex(values.loadReading),
                                    complex(values.openReading), complex(values.deviceReading)};
  const RigorousPointEvaluation r = solbound::evaluateRigorousPoint(
      pointReadings, values, toInternal(halfWidths), toInternal(settings));
  RigorousResult result;
  result.resultValue = toPublic(r.point.resultValue);
  result.failure = static_cast<EnclosureFailure>(r.point.enclosureFailure);
  result.pieceCount = r.pieceCount;
  for (int i = 0; i < r.pieceCount && i < kMaxRigorousPieces; ++i) {
    const EnclosureShape& shape = r.shapes[i];
    RigorousPiece& piece = result.pieces[static_cast<std::size_t>(i)];
    piece.centre = {shape.centre.re, shape.centre.im};
    for (std::size_t k = 0; k < piece.generators.size(); ++k) {
      piece.generators[k] = {shape.generators[k].re, shape.generators[k].im};
    }
    piece.radius = shape.radius;
  }
  result.region = toPublicRegion(r.point.region);
  result.bounds = toPublicBounds(r.point);
  return result;
}

std::size_t evaluateSweep(const EvaluationSettings& settings, std::span<const Readings> readings,
                          std::span<const ResolutionHalfWidths> halfWidths,
                          std::span<PointResult> results) noexcept {
  const std::size_t n = std::min({readings.size(), halfWidths.size(), results.size()});
  for (std::size_t i = 0; i < n; ++i)
    results[i] = evaluatePoint(settings, readings[i], halfWidths[i]);
  return n;
}

float resolutionHalfWidth(int exponent, float resolutionFactor) noexcept {
  return solbound::resolutionHalfWidth(static_cast<float>(exponent), resolutionFactor);
}

float halfUnitOfLastDecimal(int decimals) noexcept {
  const int d = std::clamp(decimals, 0, 9);
  char text[16] = "0.";
  int length = 2;
  for (int i = 0; i < d; ++i) text[length++] = '0';
  text[length++] = '5';
  float value = 0.0F;
  std::from_chars(text, text + length, value);
  return value;
}

int displayExponent(double value, int decimals) noexcept {
  if (!std::isfinite(value) || value == 0.0) return 0;
  char text[64];
  const auto [end, error] = std::to_chars(
      text, text + sizeof text, value, std::chars_format::scientific, std::clamp(decimals, 0, 17));
  if (error != std::errc{}) return 0;
  const std::string_view shown(text, static_cast<std::size_t>(end - text));
  const std::size_t e = shown.find('e');
  int exponent = 0;
  const char* digits = text + e + 1;
  if (*digits == '+') ++digits;
  std::from_chars(digits, end, exponent);
  return exponent;
}

double coverageFactor(double coverage) noexcept {
  if (!(coverage > 0.0 && coverage < 1.0)) return std::numeric_limits<double>::quiet_NaN();
  return std::sqrt(-2.0 * std::log1p(-coverage));
}

}  // namespace solbound::api
