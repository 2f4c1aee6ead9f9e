#include "evaluation/firstOrderCheck.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

#include "evaluation/cornerSupport.hpp"
#include "evaluation/exactModel.hpp"

namespace solbound {
namespace {

using C = ExactComplex;

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

/// z / |z| (|z| from the square root of the norm: the parts here are floats or sums of a few,
/// whose squares cannot overflow a double).
C unit(C z) {
  return z * (1.0 / std::sqrt(std::norm(z)));
}

/// One reading at both ends of its dB and its phase range: [dB end][phase end], 0 the lower.
struct ReadingEnds {
  C at[2][2];
};

/// The factors of a change of dB and of degrees, each worked out once per distinct half-width
/// of the point (the readings' half-widths often repeat, and so do the standards').
class EndFactors {
 public:
  /// 10^(dB/20).
  double magnitude(float db) {
    for (int k = 0; k < dbCount_; ++k) {
      if (db_[k] == db) return magnitude_[k];
    }
    const double value = std::pow(10.0, double(db) / 20.0);
    if (dbCount_ < kSlots) {
      db_[dbCount_] = db;
      magnitude_[dbCount_++] = value;
    }
    return value;
  }
  /// e^(j degrees).
  C turn(float degrees) {
    for (int k = 0; k < degCount_; ++k) {
      if (deg_[k] == degrees) return turn_[k];
    }
    const C value = std::polar(1.0, double(degrees) * kRadiansPerDegree);
    if (degCount_ < kSlots) {
      deg_[degCount_] = degrees;
      turn_[degCount_++] = value;
    }
    return value;
  }

 private:
  static constexpr int kSlots = 6;
  int dbCount_ = 0;
  int degCount_ = 0;
  float db_[kSlots] = {};
  float deg_[kSlots] = {};
  double magnitude_[kSlots] = {};
  C turn_[kSlots] = {};
};

ReadingEnds readingEnds(Complex reading, float halfWidthDb, float halfWidthDeg, EndFactors& f) {
  const double up = f.magnitude(halfWidthDb);
  const C turn = f.turn(halfWidthDeg);
  const C m = widen(reading);
  return {{{m / up * std::conj(turn), m / up * turn}, {m * up * std::conj(turn), m * up * turn}}};
}

/// The quantities of a point, the two-sided ones in the order of Contributions::twoSided.
enum Quantity : int {
  kDeviceDb,
  kShortDb,
  kLoadDb,
  kOpenDb,
  kDeviceDeg,
  kShortDeg,
  kLoadDeg,
  kOpenDeg,
  kShortPhase,
  kOpenPhase,
  kShortMagnitude,
  kOpenMagnitude,
  kQuantities
};

/// The inputs of a point at the ends of their ranges, formed once per point.
struct InputEnds {
  ReadingEnds shortReading, openReading, loadReading, deviceReading;
  C shortTurn[2];            // e^(j phi) at the short's phase half-width, - and +
  C openTurn[2];             // the same for the open
  double shortMagnitude[2];  // rho of the short without and with its deviation
  double openMagnitude[2];
  // The load's reflection that moves the value by its coefficient c times it along a unit u is
  // radius u conj(c) / |c|: u times this factor (0 where c is 0).
  C loadAlongUnit;
  // The segment of each quantity: the value moves along it at the upper end of the range (for a
  // magnitude: with its deviation, on the side in force).
  C segment[kQuantities];
  int resultMode = 0;

  /// Whether quantity q is taken at its upper end (for a magnitude: with its deviation) to lie
  /// farthest along u.
  bool upper(Quantity q, C u) const { return dot(segment[q], u) > 0.0; }
};

InputEnds inputEnds(const PointReadings& r, const PointHalfWidths& h, const RunSettings& s,
                    MagnitudeSide magnitudeSide, const SensitivitySet& c,
                    const Contributions& contributions) {
  InputEnds e;
  EndFactors f;
  e.shortReading = readingEnds(r.shortReading, h.shortDb, h.shortDeg, f);
  e.loadReading = readingEnds(r.loadReading, h.loadDb, h.loadDeg, f);
  e.openReading = readingEnds(r.openReading, h.openDb, h.openDeg, f);
  e.deviceReading = readingEnds(r.deviceReading, h.deviceDb, h.deviceDeg, f);
  const C shortTurn = f.turn(s.shortPhaseHalfWidthDeg);
  const C openTurn = f.turn(s.openPhaseHalfWidthDeg);
  e.shortTurn[0] = std::conj(shortTurn);
  e.shortTurn[1] = shortTurn;
  e.openTurn[0] = std::conj(openTurn);
  e.openTurn[1] = openTurn;
  // A passive standard loses magnitude; the legacy side adds it.
  e.shortMagnitude[0] = e.openMagnitude[0] = 1.0;
  e.shortMagnitude[1] = standardMagnitude(magnitudeSide, double(s.shortMagnitudeDeviation));
  e.openMagnitude[1] = standardMagnitude(magnitudeSide, double(s.openMagnitudeDeviation));
  const C perLoad = widen(c.perLoadStandardReflection);
  const double size = std::sqrt(std::norm(perLoad));
  if (size > 0.0) e.loadAlongUnit = double(s.loadReflectionRadius) * std::conj(perLoad) / size;
  // The region's own segments.
  for (int q = 0; q < Contributions::kTwoSided; ++q) {
    e.segment[q] = widen(contributions.twoSided[std::size_t(q)]);
  }
  e.segment[kShortMagnitude] = widen(contributions.shortMagnitude);
  e.segment[kOpenMagnitude] = widen(contributions.openMagnitude);
  e.resultMode = s.resultMode;
  return e;
}

/// The exact corrected value at the input combination that lies farthest along u.
C exactImageAlong(C u, const InputEnds& e) {
  const auto reading = [&](const ReadingEnds& r, Quantity db, Quantity deg) {
    return r.at[e.upper(db, u)][e.upper(deg, u)];
  };
  const ExactReadings readings{.shortReading = reading(e.shortReading, kShortDb, kShortDeg),
                               .openReading = reading(e.openReading, kOpenDb, kOpenDeg),
                               .loadReading = reading(e.loadReading, kLoadDb, kLoadDeg),
                               .deviceReading = reading(e.deviceReading, kDeviceDb, kDeviceDeg)};
  StandardReflections standards;
  standards.shortStandard =
      -e.shortMagnitude[e.upper(kShortMagnitude, u)] * e.shortTurn[e.upper(kShortPhase, u)];
  standards.openStandard =
      e.openMagnitude[e.upper(kOpenMagnitude, u)] * e.openTurn[e.upper(kOpenPhase, u)];
  standards.loadStandard = u * e.loadAlongUnit;
  return exactCorrectedValue(readings, standards, e.resultMode);
}

/// The corners 1..count that differ from the corner before them (counter-clockwise, the last
/// before the first), as offsets from the value; one where all are the same.
struct DistinctCorners {
  int count = 0;
  std::array<C, kMaxCorners> offset{};
  std::array<Complex, kMaxCorners> corner{};  // the corners themselves
};

DistinctCorners distinctCorners(const RegionPolygon& corners, int count, C value) {
  DistinctCorners d;
  for (int i = 1; i <= count; ++i) {
    if (count > 1 && corners[i] == corners[i == 1 ? count : i - 1]) continue;
    d.corner[std::size_t(d.count)] = corners[i];
    d.offset[std::size_t(d.count++)] = widen(corners[i]) - value;
  }
  if (d.count == 0 && count > 0) {
    d.corner[0] = corners[1];
    d.offset[std::size_t(d.count++)] = widen(corners[1]) - value;
  }
  return d;
}

/// The outward direction of each distinct corner: the bisector of the outward normals of its
/// two edges; for a region of two corners the direction from the other one. Nothing for a
/// single corner.
std::array<C, kMaxCorners> outwardDirections(const DistinctCorners& d) {
  std::array<C, kMaxCorners> u{};
  const int m = d.count;
  const auto at = [&](int k) { return d.offset[std::size_t((k + m) % m)]; };
  if (m == 2) {
    u[0] = unit(at(0) - at(1));
    u[1] = -u[0];
    return u;
  }
  std::array<C, kMaxCorners> normal{};  // of the edge from corner k to corner k + 1
  for (int k = 0; k < m; ++k) {
    const C edge = at(k + 1) - at(k);
    normal[std::size_t(k)] = unit(C{edge.imag(), -edge.real()});
  }
  for (int k = 0; k < m; ++k) {
    const C sum = normal[std::size_t((k + m - 1) % m)] + normal[std::size_t(k)];
    u[std::size_t(k)] = std::norm(sum) > 1e-24 ? unit(sum) : unit(at(k) - at(k - 1));
  }
  return u;
}

}  // namespace

CornerExcesses cornerExcesses(const PointReadings& readings, const PointHalfWidths& halfWidths,
                              const RunSettings& settings, MagnitudeSide side,
                              const SensitivitySet& coefficients,
                              const Contributions& contributions, const PointRegion& region) {
  const int count = std::clamp(region.corners.count, 0, kMaxCorners);
  const RegionPolygon& corners = region.corners.vertex;
  CornerExcesses e;
  e.finite = count > 0;
  for (int i = 1; i <= count; ++i) {
    e.finite = e.finite && std::isfinite(corners[i].re) && std::isfinite(corners[i].im);
  }
  if (!e.finite) return e;
  e.regionSize = sizeOf(region);
  const C value = widen(region.resultValue);
  const InputEnds ends =
      inputEnds(readings, halfWidths, settings, side, coefficients, contributions);
  const DistinctCorners d = distinctCorners(corners, count, value);
  // h(u) around the value: the farthest corner along u (looked for from the corner whose
  // direction u is), plus the disc.
  const std::size_t n = std::size_t(d.count);
  const CornerSupport support(std::span<const Complex>(d.corner.data(), n),
                              std::span<const C>(d.offset.data(), n));
  const auto take = [&](C u, int corner) {
    const double excess = dot(exactImageAlong(u, ends) - value, u) -
                          (support.along(u, corner) + double(region.discRadius));
    e.finite = e.finite && std::isfinite(excess);
    e.excess[static_cast<std::size_t>(e.count++)] = excess;
  };
  if (d.count == 1) {
    // A single corner: the region is the disc around it, looked at in four directions.
    for (const C u : {C{1.0, 0.0}, C{0.0, 1.0}, C{-1.0, 0.0}, C{0.0, -1.0}}) take(u, 0);
    return e;
  }
  const std::array<C, kMaxCorners> u = outwardDirections(d);
  for (int k = 0; k < d.count; ++k) take(u[std::size_t(k)], k);
  return e;
}

double firstOrderExcess(const PointReadings& readings, const PointHalfWidths& halfWidths,
                        const RunSettings& settings, MagnitudeSide side,
                        const SensitivitySet& coefficients, const Contributions& contributions,
                        const PointRegion& region) {
  const CornerExcesses e =
      cornerExcesses(readings, halfWidths, settings, side, coefficients, contributions, region);
  if (!e.finite) return std::numeric_limits<double>::quiet_NaN();
  if (!(e.regionSize > 0.0)) return 0.0;
  double largest = -std::numeric_limits<double>::infinity();
  for (int k = 0; k < e.count; ++k)
    largest = std::max(largest, e.excess[static_cast<std::size_t>(k)]);
  return largest / e.regionSize;
}

}  // namespace solbound
