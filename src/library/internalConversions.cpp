/*
 * Copies points, settings and results between the program's types and the public ones, member by
 * member and by name. Most values pass unchanged; the exceptions are the result mode, which
 * changes between a number and an enumerator, region counts, which are clamped to the array
 * capacities, and arc vertex numbers, which change from float to integer. Region tables also move
 * from one-based to zero-based indexing. fromPointEvaluation assembles a full result from the
 * smaller conversions, and the size assertions stop the build when the two sides drift apart in
 * size.
 */
#include "library/internalConversions.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace solbound::api {

// Every size the public types share with the internal ones.
static_assert(kMaxCorners == solbound::kMaxCorners);
static_assert(kMaxPolygonVertices == solbound::kMaxPolygonVertices);
// Equal sizes catch a member added on one side only. They cannot notice two members of the same
// type changing places, which is why the conversions below copy by name instead of copying memory.
static_assert(sizeof(ComplexValue) == sizeof(Complex));
static_assert(sizeof(Readings) == sizeof(PointReadings));
static_assert(sizeof(ResolutionHalfWidths) == sizeof(PointHalfWidths));
// Both sensitivity types must consist of exactly kMemberCount complex numbers, so a new
// sensitivity has to be added to both and to the count.
static_assert(sizeof(Sensitivities) == SensitivitySet::kMemberCount * sizeof(ComplexValue));
static_assert(sizeof(SensitivitySet) == SensitivitySet::kMemberCount * sizeof(Complex));
// The public type joins what the program keeps as two structs, so its size is checked against
// their sum.
static_assert(sizeof(Bounds) == sizeof(RectangularBounds) + sizeof(PolarBounds));
// The corners have one slot more than kMaxCorners, because fromPointRegion copies one vertex
// beyond the corner count.
static_assert(std::tuple_size_v<decltype(Region::corners)> == solbound::kMaxCorners + 1);
static_assert(std::tuple_size_v<decltype(Region::polygon)> == solbound::kMaxPolygonVertices);
// The element count is worked out from the size of the whole table, so a change of the table's
// capacity is caught here as well.
static_assert(std::tuple_size_v<decltype(Region::arcs)> ==
              sizeof(CornerArcTable) / sizeof(solbound::CornerArc));
static_assert(std::tuple_size_v<decltype(Region::edges)> ==
              sizeof(EdgeTable) / sizeof(solbound::Edge));

namespace {

Complex toInternal(ComplexValue z) {
  return {z.re, z.im};
}

// A member missing from this list would compile and silently take its default value. The size
// assertions compare only the types, so a new sensitivity must be added here by hand.
Sensitivities toPublic(const SensitivitySet& c) {
  const auto z = fromComplex;
  return {.perDeviceDb = z(c.perDeviceDb),
          .perShortDb = z(c.perShortDb),
          .perLoadDb = z(c.perLoadDb),
          .perOpenDb = z(c.perOpenDb),
          .perDevicePhase = z(c.perDevicePhase),
          .perShortPhase = z(c.perShortPhase),
          .perLoadPhase = z(c.perLoadPhase),
          .perOpenPhase = z(c.perOpenPhase),
          .perShortStandardPhase = z(c.perShortStandardPhase),
          .perOpenStandardPhase = z(c.perOpenStandardPhase),
          .perShortStandardMagnitude = z(c.perShortStandardMagnitude),
          .perLoadStandardReflection = z(c.perLoadStandardReflection),
          .perOpenStandardMagnitude = z(c.perOpenStandardMagnitude)};
}

/// A vertex number held as a whole-number float.
std::int32_t vertexNumber(float value) {
  // The cast drops any fraction, so it is exact only for whole numbers: 3.0F gives 3. The value
  // must fit a 32-bit integer.
  return static_cast<std::int32_t>(value);
}

}  // namespace

// Every result mode other than 1 becomes kReflection without complaint; refusing other numbers is
// the task of readRunInput.
EvaluationSettings fromRunSettings(const RunSettings& s, const EvaluationOptions& options) {
  return {.mode = s.resultMode == 1 ? ResultMode::kImpedance : ResultMode::kReflection,
          .bounds = {.shortMagnitudeDeviation = s.shortMagnitudeDeviation,
                     .loadReflectionRadius = s.loadReflectionRadius,
                     .openMagnitudeDeviation = s.openMagnitudeDeviation,
                     .shortPhaseHalfWidthDeg = s.shortPhaseHalfWidthDeg,
                     .openPhaseHalfWidthDeg = s.openPhaseHalfWidthDeg},
          .exactBounds = options.exactBounds,
          .legacyMagnitudeSide = options.legacyMagnitudeSide};
}

// The point count and the resolution factor have no source here and keep the defaults of
// RunSettings, so a round trip through EvaluationSettings loses them.
RunSettings toRunSettings(const EvaluationSettings& s) {
  RunSettings settings;
  // Uses the enumerator's number as the result mode, so kReflection must be 0 and kImpedance 1 for
  // this to undo fromRunSettings.
  settings.resultMode = static_cast<std::int32_t>(s.mode);
  settings.shortMagnitudeDeviation = s.bounds.shortMagnitudeDeviation;
  settings.loadReflectionRadius = s.bounds.loadReflectionRadius;
  settings.openMagnitudeDeviation = s.bounds.openMagnitudeDeviation;
  settings.shortPhaseHalfWidthDeg = s.bounds.shortPhaseHalfWidthDeg;
  settings.openPhaseHalfWidthDeg = s.bounds.openPhaseHalfWidthDeg;
  return settings;
}

// Only these two switches are carried over; the remaining options keep their defaults.
EvaluationOptions toEvaluationOptions(const EvaluationSettings& s) {
  EvaluationOptions options;
  options.exactBounds = s.exactBounds;
  options.legacyMagnitudeSide = s.legacyMagnitudeSide;
  return options;
}

ComplexValue fromComplex(Complex z) {
  return {z.re, z.im};
}

Readings fromPointReadings(const PointReadings& r) {
  return {.shortReading = fromComplex(r.shortReading),
          .openReading = fromComplex(r.openReading),
          .loadReading = fromComplex(r.loadReading),
          .deviceReading = fromComplex(r.deviceReading)};
}

PointReadings toPointReadings(const Readings& r) {
  return {.shortReading = toInternal(r.shortReading),
          .openReading = toInternal(r.openReading),
          .loadReading = toInternal(r.loadReading),
          .deviceReading = toInternal(r.deviceReading)};
}

// Mirrors toPointHalfWidths; a half-width added to one must be added to the other, or it is lost
// on the way back.
ResolutionHalfWidths fromPointHalfWidths(const PointHalfWidths& h) {
  return {.shortDb = h.shortDb,
          .openDb = h.openDb,
          .loadDb = h.loadDb,
          .deviceDb = h.deviceDb,
          .shortDeg = h.shortDeg,
          .openDeg = h.openDeg,
          .loadDeg = h.loadDeg,
          .deviceDeg = h.deviceDeg};
}

PointHalfWidths toPointHalfWidths(const ResolutionHalfWidths& h) {
  return {.shortDb = h.shortDb,
          .openDb = h.openDb,
          .loadDb = h.loadDb,
          .deviceDb = h.deviceDb,
          .shortDeg = h.shortDeg,
          .openDeg = h.openDeg,
          .loadDeg = h.loadDeg,
          .deviceDeg = h.deviceDeg};
}

// Carries the dB and degree values themselves, whereas fromPointReadings carries the complex
// numbers computed from them.
DisplayedReadings fromPointReadingValues(const PointReadingValues& v) {
  const auto shown = [](ReadingValue r) {
    return DisplayedReading{.magnitudeDb = r.magnitudeDb, .phaseDeg = r.phaseDeg};
  };
  return {.shortReading = shown(v.shortReading),
          .openReading = shown(v.openReading),
          .loadReading = shown(v.loadReading),
          .deviceReading = shown(v.deviceReading)};
}

PointReadingValues toPointReadingValues(const DisplayedReadings& d) {
  const auto read = [](DisplayedReading r) {
    return ReadingValue{.magnitudeDb = r.magnitudeDb, .phaseDeg = r.phaseDeg};
  };
  return {.shortReading = read(d.shortReading),
          .openReading = read(d.openReading),
          .loadReading = read(d.loadReading),
          .deviceReading = read(d.deviceReading)};
}

// Internal entry i goes to public entry i - 1. Both counts are clamped before they steer a loop,
// so a count outside the capacity can neither read nor write past the arrays.
Region fromPointRegion(const PointRegion& r) {
  Region region;
  region.cornerCount = std::clamp(r.corners.count, 0, kMaxCorners);
  // Copies one vertex more than the count: four corners fill entries 0 to 4, and a count of 0
  // still copies vertex 1. Code that walks the corners must go by cornerCount, as
  // distanceBeyondRegion does.
  for (int i = 1; i <= region.cornerCount + 1 && i <= kMaxCorners + 1; ++i) {
    region.corners[static_cast<std::size_t>(i - 1)] = fromComplex(r.corners.vertex[i]);
  }
  region.discRadius = r.discRadius;
  // The widened polygon has no such extra vertex; exactly vertexCount entries are filled.
  region.vertexCount = std::clamp(r.widened.count, 0, kMaxPolygonVertices);
  for (int i = 1; i <= region.vertexCount; ++i) {
    region.polygon[static_cast<std::size_t>(i - 1)] = fromComplex(r.widened.vertex[i]);
  }
  // All kMaxCorners entries are copied whatever the corner count, so those past it hold whatever
  // the internal tables hold there.
  for (int i = 1; i <= kMaxCorners; ++i) {
    const solbound::CornerArc& a = r.arcs[i];
    // Only the position in the table shifts by one. The vertex numbers stored in it are copied as
    // they are, so a start vertex of 5.0F becomes 5, not 4.
    region.arcs[static_cast<std::size_t>(i - 1)] = {.startVertex = vertexNumber(a.startVertex),
                                                    .endVertex = vertexNumber(a.endVertex),
                                                    .centre = {a.centreRe, a.centreIm},
                                                    .radius = a.radius,
                                                    .startAngle = a.startAngle,
                                                    .endAngle = a.endAngle};
    region.edges[static_cast<std::size_t>(i - 1)] = {.firstVertex = r.edges[i].firstVertex,
                                                     .secondVertex = r.edges[i].secondVertex};
  }
  region.coincidentEdges = r.zeroLengthEdges;
  return region;
}

// The two structs are filled separately by the caller and must describe the same region; nothing
// here checks that they agree.
Bounds fromBounds(const RectangularBounds& rectangular, const PolarBounds& polar) {
  return {.lowerReal = rectangular.lowerReal,
          .upperReal = rectangular.upperReal,
          .lowerImaginary = rectangular.lowerImaginary,
          .upperImaginary = rectangular.upperImaginary,
          .lowerMagnitude = polar.lowerMagnitude,
          .upperMagnitude = polar.upperMagnitude,
          .lowerPhase = polar.lowerPhase,
          .upperPhase = polar.upperPhase};
}

// The statistical estimate arrives apart from the evaluation, so the caller must pair the two for
// the same point and settings.
PointResult fromPointEvaluation(const PointEvaluation& p, const StandardUncertainty& u) {
  PointResult result;
  result.resultValue = fromComplex(p.resultValue);
  result.correctedGamma = fromComplex(p.correctedGamma);
  result.errorTerms = {.directivity = fromComplex(p.errorTerms.directivity),
                       .sourceMatch = fromComplex(p.errorTerms.sourceMatch),
                       .reflectionTracking = fromComplex(p.errorTerms.reflectionTracking)};
  // The names change sides here: the program's resultSensitivities become the public
  // sensitivities, and its plain sensitivities become gammaSensitivities. Matching them by name
  // would swap the two sets without a compile error.
  result.sensitivities = toPublic(p.resultSensitivities);
  result.gammaSensitivities = toPublic(p.sensitivities);
  result.region = fromPointRegion(p.region);
  result.bounds = fromBounds(p.rectangular, p.polar);
  result.statistical = {.meanOffset = fromComplex(u.meanOffset),
                        .varianceReal = u.varianceReal,
                        .covariance = u.covariance,
                        .varianceImaginary = u.varianceImaginary};
  result.firstOrderExcess = p.firstOrderExcess;
  return result;
}

}  // namespace solbound::api
