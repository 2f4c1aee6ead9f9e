#pragma once
// solbound library: the uncertainty of a one-port reflection measurement corrected by a
// short-open-load calibration, one frequency point at a time, from code.
//
// Each point is evaluated exactly as the solbound program evaluates it (same steps, same
// single-precision results bit for bit). The library keeps no state, allocates nothing, reads and
// writes no file and prints nothing, so any number of threads may evaluate points at once.
//
// Units. A reading is the analyser's raw (uncorrected) complex reflection value, no unit. The
// result value is the corrected reflection coefficient (no unit) in reflection mode and the
// impedance in ohms (referred to 50 ohms) in impedance mode; every sensitivity, corner, vertex,
// centre, radius and rectangular or magnitude bound below is in the unit of the result value.
// Angles are in radians unless a name ends in Deg. Vertex numbers count from 1, as in the
// program's region files: vertex number v is polygon[v - 1].
//
// The display resolutions of readings taken from an analyser's display (its digits) are derived
// by the functions of <solbound/displayResolution.hpp>.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "solbound/version.hpp"

namespace solbound::api {

/// Rows of the corner-arc and edge tables, and the most corners a region has before widening.
inline constexpr int kMaxCorners = 24;
/// The most vertices of the widened region polygon.
inline constexpr int kMaxPolygonVertices = 48;

/// A complex value in single precision: real part, then imaginary part.
struct ComplexValue {
  float re = 0.0F;
  float im = 0.0F;
  friend constexpr bool operator==(const ComplexValue&, const ComplexValue&) = default;
};

/// What a point's result value is.
enum class ResultMode : std::int32_t {
  kReflection = 0,  // the corrected reflection coefficient, no unit
  kImpedance = 1,   // the device's impedance 50 (1 + Gamma) / (1 - Gamma), ohms
};

/// The bounds of the calibration standards (line 3 of the program's INPUT.TXT).
struct StandardBounds {
  float shortMagnitudeDeviation = 0.0F;  // largest loss of the short's magnitude below 1, no unit
  float loadReflectionRadius = 0.0F;    // radius of the disc holding the load's reflection, no unit
  float openMagnitudeDeviation = 0.0F;  // largest loss of the open's magnitude below 1, no unit
  float shortPhaseHalfWidthDeg = 0.0F;  // half-width of the short's phase deviation, degrees
  float openPhaseHalfWidthDeg = 0.0F;   // half-width of the open's phase deviation, degrees
};

/// The settings every point of a sweep shares.
struct EvaluationSettings {
  ResultMode mode = ResultMode::kReflection;
  StandardBounds bounds;
  /// The program's --exact-bounds: every polar bound the exact extreme of the region and every
  /// bound rounded outward. Without it the bounds are those of the program's usual files.
  bool exactBounds = false;
  /// The program's --legacy-magnitude-side: the standards' magnitudes taken from 1 up to
  /// 1 + deviation, as the legacy program did, instead of from 1 - deviation up to 1 (a passive
  /// standard's, the default). Only for comparison with files of the legacy program.
  bool legacyMagnitudeSide = false;
};

/// The four raw readings of one point, each a complex reflection value, no unit.
struct Readings {
  ComplexValue shortReading;
  ComplexValue openReading;
  ComplexValue loadReading;
  ComplexValue deviceReading;
};

/// The display-resolution half-widths of one point's readings: the magnitude in dB (dB) and the
/// phase in degrees (degrees) are each known to within plus or minus these.
struct ResolutionHalfWidths {
  float shortDb = 0.0F;
  float openDb = 0.0F;
  float loadDb = 0.0F;
  float deviceDb = 0.0F;
  float shortDeg = 0.0F;
  float openDeg = 0.0F;
  float loadDeg = 0.0F;
  float deviceDeg = 0.0F;
};

/// The calibration's error terms at the point, no unit.
struct ErrorTerms {
  ComplexValue directivity;
  ComplexValue sourceMatch;
  ComplexValue reflectionTracking;
};

/// The change of the result value (its unit) per unit of each uncertain quantity.
struct Sensitivities {
  ComplexValue perDeviceDb;                // per dB of the device reading's magnitude
  ComplexValue perShortDb;                 // per dB of the short reading's magnitude
  ComplexValue perLoadDb;                  // per dB of the load reading's magnitude
  ComplexValue perOpenDb;                  // per dB of the open reading's magnitude
  ComplexValue perDevicePhase;             // per radian of the device reading's phase
  ComplexValue perShortPhase;              // per radian of the short reading's phase
  ComplexValue perLoadPhase;               // per radian of the load reading's phase
  ComplexValue perOpenPhase;               // per radian of the open reading's phase
  ComplexValue perShortStandardPhase;      // per radian of the short standard's phase
  ComplexValue perOpenStandardPhase;       // per radian of the open standard's phase
  ComplexValue perShortStandardMagnitude;  // per unit of the short standard's magnitude
  ComplexValue perLoadStandardReflection;  // per unit of the load standard's reflection
  ComplexValue perOpenStandardMagnitude;   // per unit of the open standard's magnitude
};

/// One circular corner arc of the widened region: centre + radius (cos a, sin a) for the angles a
/// from startAngle to endAngle (radians, counter-clockwise; endAngle may exceed pi). It joins
/// vertex startVertex to vertex endVertex of the widened polygon.
struct CornerArc {
  std::int32_t startVertex = 0;
  std::int32_t endVertex = 0;
  ComplexValue centre;
  float radius = 0.0F;
  float startAngle = 0.0F;
  float endAngle = 0.0F;
};

/// One straight edge of the widened region, from vertex firstVertex to vertex secondVertex.
struct Edge {
  std::int32_t firstVertex = 0;
  std::int32_t secondVertex = 0;
};

/// The region of all possible values: the corners of the polygon of the segment contributions,
/// moved onto the result value, widened by the load standard's disc. Its boundary is the edges
/// and the corner arcs. Rows beyond the counts are as the program writes them (arcs of the
/// disc radius around 0, edges 0 0).
struct Region {
  std::int32_t cornerCount = 0;                         // corners, counter-clockwise
  std::array<ComplexValue, kMaxCorners + 1> corners{};  // corners[cornerCount] repeats corners[0]
  float discRadius = 0.0F;                              // radius of the load standard's disc
  std::int32_t vertexCount = 0;                         // vertices of the widened polygon
  std::array<ComplexValue, kMaxPolygonVertices> polygon{};
  std::array<CornerArc, kMaxCorners> arcs{};
  std::array<Edge, kMaxCorners> edges{};
  /// Edges whose moved corners coincide: the program reports each on its console.
  std::int32_t coincidentEdges = 0;
};

/// The eight bounds of the region: real and imaginary parts and the magnitude (unit of the result
/// value), the phase (radians, -2 pi to 2 pi; a range across the negative real axis may begin
/// below -pi or end above pi).
struct Bounds {
  float lowerReal = 0.0F;
  float upperReal = 0.0F;
  float lowerImaginary = 0.0F;
  float upperImaginary = 0.0F;
  float lowerMagnitude = 0.0F;
  float upperMagnitude = 0.0F;
  float lowerPhase = 0.0F;
  float upperPhase = 0.0F;
};

/// The statistical view of the same contributions, first order: each two-sided contribution
/// uniform over its segment, each one-sided one uniform over its length, the load standard's
/// contribution uniform over its disc. The estimate of the value is resultValue + meanOffset;
/// the covariance of its real and imaginary parts (unit of the result value, squared) is
/// [[varianceReal, covariance], [covariance, varianceImaginary]].
struct StatisticalEstimate {
  ComplexValue meanOffset;  // the means of the one-sided contributions, half their extent each,
                            // on the magnitude side in force
  float varianceReal = 0.0F;
  float covariance = 0.0F;
  float varianceImaginary = 0.0F;
};

/// Everything one point yields.
struct PointResult {
  ComplexValue resultValue;     // the corrected reflection (reflection mode) or impedance (ohms)
  ComplexValue correctedGamma;  // the corrected reflection coefficient, no unit, in both modes
  ErrorTerms errorTerms;
  Sensitivities sensitivities;       // of the result value: in impedance mode, ohms per unit
  Sensitivities gammaSensitivities;  // of the corrected reflection coefficient, per unit
  Region region;
  Bounds bounds;
  StatisticalEstimate statistical;
  /// The first-order check: how far the exact error model (no linearisation), at the input
  /// combination of each corner of the region before widening (every quantity at the end of its
  /// range farther along the corner's outward direction, the load standard on its disc's rim),
  /// lies beyond the widened region in that direction; the largest, as a share of the region's
  /// size (a quarter of the corner polygon's perimeter plus the disc radius). Negative where
  /// every such image lies inside; above kFirstOrderWarningShare the program warns that the
  /// first-order region and its bounds may not hold; not a number for a region not finite.
  float firstOrderExcess = 0.0F;
};

/// The share of the region's size above which a point's first-order excess makes the program
/// warn.
inline constexpr float kFirstOrderWarningShare = 0.10F;

/// Evaluates one point: corrects the device reading by the standards' readings, builds the region
/// of all contributions around the result value and derives its eight bounds and the statistical
/// estimate. Any finite or non-finite input is accepted; not-a-number readings give
/// not-a-number results, as in the program.
///   settings    result mode (reflection, no unit; impedance, ohms), the standards' bounds (no
///               unit; phase half-widths in degrees) and the choice of exact bounds
///   readings    the four raw complex readings of the point, no unit
///   halfWidths  their display-resolution half-widths: magnitudes in dB, phases in degrees
PointResult evaluatePoint(const EvaluationSettings& settings, const Readings& readings,
                          const ResolutionHalfWidths& halfWidths) noexcept;

/// Evaluates a sweep: results[i] = evaluatePoint(settings, readings[i], halfWidths[i]) for every
/// i below the smallest of the three sizes (units as there). Returns the number of points
/// evaluated.
std::size_t evaluateSweep(const EvaluationSettings& settings, std::span<const Readings> readings,
                          std::span<const ResolutionHalfWidths> halfWidths,
                          std::span<PointResult> results) noexcept;

/// A reading as the analyser displays it and the reading files hold it: magnitude in dB and phase
/// in degrees, in double precision (from a run's files: the value of the decimal text, within a
/// unit in the double's last place; the rigorous bounds widen the half-widths by that much).
struct DisplayedReading {
  double magnitudeDb = 0.0;
  double phaseDeg = 0.0;
};

/// The four displayed readings of one point.
struct DisplayedReadings {
  DisplayedReading shortReading;
  DisplayedReading openReading;
  DisplayedReading loadReading;
  DisplayedReading deviceReading;
};

/// A complex value in double precision.
struct ComplexDouble {
  double re = 0.0;
  double im = 0.0;
};

/// Why a point has no rigorous bounds.
enum class EnclosureFailure : std::int32_t {
  kNone = 0,              // it has them
  kDivisorMayVanish = 1,  // within the inputs' ranges the correction may be undefined
  kMayReachOpen = 2,      // impedance mode: the corrected reflection may reach 1
  kNotFinite = 3,         // an input or an intermediate value is not finite
};

/// One piece of the rigorous region: every exact value of its part of the input box lies within
/// centre + sum of t_k generators[k] (each t_k in [-1, 1]) widened by a disc of `radius`. The
/// generators are those of the twelve real inputs in the order of Sensitivities (the device's,
/// short's, load's and open's dB values, their phases, the short's and open's phases, the
/// short's and open's magnitudes); the disc holds the load standard's terms, every product of
/// two inputs, the terms of third and higher order and the rounding.
struct RigorousPiece {
  ComplexDouble centre;
  std::array<ComplexDouble, 12> generators{};
  double radius = 0.0;
};

/// The most pieces the input box is split into where a divisor's range would reach 0.
inline constexpr int kMaxRigorousPieces = 16;

/// The program's --rigorous-bounds for one point.
struct RigorousResult {
  ComplexValue resultValue;  // as evaluatePoint gives it
  EnclosureFailure failure = EnclosureFailure::kNone;
  std::int32_t pieceCount = 0;  // 0 without an enclosure
  std::array<RigorousPiece, kMaxRigorousPieces> pieces{};
  /// The region the program writes: the pieces' zonotopes (their convex hull when split) with
  /// corners in single precision, widened by a disc that covers their rounding.
  Region region;
  Bounds bounds;  // of that region, rounded outward; not a number without an enclosure
};

/// Evaluates one point with bounds proved to hold the exact error model (not its linearisation)
/// for every input within its range: each displayed reading within its half-width, the standards
/// within `settings.bounds` on the magnitude side in force. The readings are the displayed ones:
/// the enclosure is formed around their dB and degree values, each half-width widened by a unit
/// in the value's last place so that the box also holds the decimal text it was read from; the
/// result value is evaluatePoint's from their nearest floats (units as for evaluatePoint). The
/// bounds are single-precision values; the program's files round their text outward as well.
RigorousResult evaluateRigorousPoint(const EvaluationSettings& settings,
                                     const DisplayedReadings& readings,
                                     const ResolutionHalfWidths& halfWidths) noexcept;

/// The coverage factor k of the statistical ellipse for the coverage probability `coverage`:
/// sqrt(-2 ln(1 - coverage)), the square root of the quantile of chi-square with 2 degrees of
/// freedom (2.4477 for 0.95; k = 2 holds only 86.5 %). The ellipse of the points x with
/// (x - m)^T C^-1 (x - m) <= k^2, m the estimate and C its covariance, then holds that share of
/// a bivariate normal distribution. It assumes that distribution: the contributions themselves
/// are uniform (segments and the load's disc), so the share they put inside differs, more so
/// where one of them dominates. Not a number unless 0 < coverage < 1.
double coverageFactor(double coverage) noexcept;

/// The check of the regions by random draws (Monte Carlo): per point, `draws` draws of every
/// input quantity within its bounds, each uniform (the readings' dB and degree values within
/// their display resolutions, the standards' phases within their half-widths, the short's and
/// the open's magnitude over their one-sided deviation on the side in force, the load's
/// reflection uniform in its disc), each carried through the exact error model, not the
/// linearised one of the region.
struct DrawCheckSettings {
  std::uint64_t draws = 10000;  // per point
  std::uint64_t seed = 1;       // the same seed gives the same counts, whatever the threads
  double coverage = 0.95;       // of the statistical ellipse the draws are counted against
  unsigned threads = 0;         // threads of a sweep; 0: as many as the machine runs at once
};

/// What the draws of one point gave.
struct DrawCheck {
  std::uint64_t draws = 0;
  std::uint64_t insideRegion = 0;   // within the worst-case region
  std::uint64_t insideEllipse = 0;  // within the ellipse of the coverage asked for
  /// How far the farthest draw lies beyond the region (unit of the result value); 0 when every
  /// draw is inside. Draws whose exact value is not a number count as outside with NaN here.
  double largestExcess = 0.0;
};

/// Checks one point by draws; `seed` starts its stream of random numbers.
DrawCheck checkPointByDraws(const EvaluationSettings& settings, const Readings& readings,
                            const ResolutionHalfWidths& halfWidths, std::uint64_t draws,
                            std::uint64_t seed, double coverage) noexcept;

/// Checks a sweep by draws, the points shared among threads: results[i] for every i below the
/// smallest of the three sizes, point i drawn from a stream of its own derived from
/// check.seed and i, so that the counts do not depend on the threads. Returns the number of
/// points checked.
std::size_t checkSweepByDraws(const EvaluationSettings& settings,
                              std::span<const Readings> readings,
                              std::span<const ResolutionHalfWidths> halfWidths,
                              const DrawCheckSettings& check,
                              std::span<DrawCheck> results) noexcept;

}  // namespace solbound::api
