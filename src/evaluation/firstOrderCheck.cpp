#include "evaluation/firstOrderCheck.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "evaluation/exactModel.hpp"

namespace solbound {
namespace {

using C = ExactComplex;

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

C widen(Complex z) {
  return {double(z.re), double(z.im)};
}

double dot(C a, C b) {
  return a.real() * b.real() + a.imag() * b.imag();
}

C unit(C z) {
  return z / std::abs(z);
}

/// Whether the range end +extent of a quantity with coefficient c lies farther along u than
/// -extent (for a one-sided quantity: farther than 0).
bool fartherAtPlus(Complex c, double extent, C u) {
  return dot(widen(c), u) * extent > 0.0;
}

/// One reading at both ends of its dB and its phase range: [dB end][phase end], 0 the lower.
struct ReadingEnds {
  C at[2][2];
};

ReadingEnds readingEnds(Complex reading, float halfWidthDb, float halfWidthDeg) {
  const double up = std::pow(10.0, double(halfWidthDb) / 20.0);
  const C turn = std::polar(1.0, double(halfWidthDeg) * kRadiansPerDegree);
  const C m = widen(reading);
  return {{{m / up * std::conj(turn), m / up * turn}, {m * up * std::conj(turn), m * up * turn}}};
}

/// The inputs of a point at the ends of their ranges, formed once per point.
struct InputEnds {
  ReadingEnds shortReading, openReading, loadReading, deviceReading;
  C shortTurn[2];            // e^(j phi) at the short's phase half-width, - and +
  C openTurn[2];             // the same for the open
  double shortMagnitude[2];  // rho of the short without and with its deviation
  double openMagnitude[2];
  double loadRadius = 0.0;
};

InputEnds inputEnds(const PointReadings& r, const PointHalfWidths& h, const RunSettings& s) {
  InputEnds e;
  e.shortReading = readingEnds(r.shortReading, h.shortDb, h.shortDeg);
  e.loadReading = readingEnds(r.loadReading, h.loadDb, h.loadDeg);
  e.openReading = readingEnds(r.openReading, h.openDb, h.openDeg);
  e.deviceReading = readingEnds(r.deviceReading, h.deviceDb, h.deviceDeg);
  const C shortTurn = std::polar(1.0, double(s.shortPhaseHalfWidthDeg) * kRadiansPerDegree);
  const C openTurn = std::polar(1.0, double(s.openPhaseHalfWidthDeg) * kRadiansPerDegree);
  e.shortTurn[0] = std::conj(shortTurn);
  e.shortTurn[1] = shortTurn;
  e.openTurn[0] = std::conj(openTurn);
  e.openTurn[1] = openTurn;
  // A passive standard loses magnitude; the legacy side adds it.
  const double side = s.legacyMagnitudeSide ? 1.0 : -1.0;
  e.shortMagnitude[0] = e.openMagnitude[0] = 1.0;
  e.shortMagnitude[1] = 1.0 + side * double(s.shortMagnitudeDeviation);
  e.openMagnitude[1] = 1.0 + side * double(s.openMagnitudeDeviation);
  e.loadRadius = s.loadReflectionRadius;
  return e;
}

/// The exact corrected value at the input combination that lies farthest along u.
C exactImageAlong(C u, const InputEnds& e, const PointHalfWidths& h, const RunSettings& s,
                  const SensitivitySet& c) {
  const auto reading = [&](const ReadingEnds& r, Complex perDb, float db, Complex perPhase,
                           float deg) {
    return r.at[fartherAtPlus(perDb, db, u)][fartherAtPlus(perPhase, deg, u)];
  };
  const ExactReadings readings{
      .shortReading = reading(e.shortReading, c.perShortDb, h.shortDb, c.perShortPhase, h.shortDeg),
      .openReading = reading(e.openReading, c.perOpenDb, h.openDb, c.perOpenPhase, h.openDeg),
      .loadReading = reading(e.loadReading, c.perLoadDb, h.loadDb, c.perLoadPhase, h.loadDeg),
      .deviceReading =
          reading(e.deviceReading, c.perDeviceDb, h.deviceDb, c.perDevicePhase, h.deviceDeg)};
  const bool legacy = s.legacyMagnitudeSide;
  const bool shortLoses = fartherAtPlus(
      magnitudeSideCoefficient(c.perShortStandardMagnitude, legacy), s.shortMagnitudeDeviation, u);
  const bool openLoses = fartherAtPlus(magnitudeSideCoefficient(c.perOpenStandardMagnitude, legacy),
                                       s.openMagnitudeDeviation, u);
  StandardReflections standards;
  standards.shortStandard =
      -e.shortMagnitude[shortLoses] *
      e.shortTurn[fartherAtPlus(c.perShortStandardPhase, s.shortPhaseHalfWidthDeg, u)];
  standards.openStandard =
      e.openMagnitude[openLoses] *
      e.openTurn[fartherAtPlus(c.perOpenStandardPhase, s.openPhaseHalfWidthDeg, u)];
  // The load's reflection g moves the value by c g: along u for g in the direction u conj(c).
  const C perLoad = widen(c.perLoadStandardReflection);
  if (std::abs(perLoad) > 0.0) standards.loadStandard = e.loadRadius * unit(u * std::conj(perLoad));
  return exactCorrectedValue(readings, standards, s.resultMode);
}

/// The outward direction at corner i of the counter-clockwise corners 1..count: the bisector of
/// the outward normals of the edges to the nearest distinct corners before and after it (along
/// the region where there are only two). False for a region of a single distinct corner.
bool outwardDirection(const RegionPolygon& corners, int count, int i, C& u) {
  const C here = widen(corners[i]);
  int before = 0;
  int after = 0;
  for (int step = 1; step < count && (before == 0 || after == 0); ++step) {
    const int b = (i - 1 - step + count) % count + 1;
    const int a = (i - 1 + step) % count + 1;
    if (before == 0 && !(corners[b] == corners[i])) before = b;
    if (after == 0 && !(corners[a] == corners[i])) after = a;
  }
  if (before == 0) return false;
  const C in = here - widen(corners[before]);
  const C out = widen(corners[after]) - here;
  const C normals = unit(C{in.imag(), -in.real()}) + unit(C{out.imag(), -out.real()});
  u = before == after || std::abs(normals) < 1e-12 ? unit(in) : unit(normals);
  return true;
}

}  // namespace

CornerExcesses cornerExcesses(const PointReadings& readings, const PointHalfWidths& halfWidths,
                              const RunSettings& settings, const SensitivitySet& coefficients,
                              const PointRegion& region) {
  const int count = std::clamp(region.corners.count, 0, kMaxCorners);
  const RegionPolygon& corners = region.corners.vertex;
  const C value = widen(region.resultValue);
  const InputEnds ends = inputEnds(readings, halfWidths, settings);
  // h(u) around the value: the farthest corner along u, plus the disc.
  const auto support = [&](C u) {
    double farthest = -std::numeric_limits<double>::infinity();
    for (int m = 1; m <= count; ++m) {
      farthest = std::max(farthest, dot(widen(corners[m]) - value, u));
    }
    return farthest + double(region.discRadius);
  };
  CornerExcesses e;
  e.regionSize = regionSize(count, corners, region.discRadius);
  e.finite = count > 0;
  const auto take = [&](C u) {
    const double excess =
        dot(exactImageAlong(u, ends, halfWidths, settings, coefficients) - value, u) - support(u);
    e.finite = e.finite && std::isfinite(excess);
    e.excess[static_cast<std::size_t>(e.count++)] = excess;
  };
  for (int i = 1; i <= count && e.finite; ++i) {
    e.finite = std::isfinite(corners[i].re) && std::isfinite(corners[i].im);
    // A repeated corner has the input combination of the one before it.
    if (!e.finite || (i > 1 && corners[i] == corners[i - 1])) continue;
    C u;
    if (outwardDirection(corners, count, i, u)) {
      take(u);
      continue;
    }
    // A single distinct corner: the region is the disc around it, looked at in four directions.
    for (const C d : {C{1.0, 0.0}, C{0.0, 1.0}, C{-1.0, 0.0}, C{0.0, -1.0}}) take(d);
    break;
  }
  return e;
}

double firstOrderExcess(const PointReadings& readings, const PointHalfWidths& halfWidths,
                        const RunSettings& settings, const SensitivitySet& coefficients,
                        const PointRegion& region) {
  const CornerExcesses e = cornerExcesses(readings, halfWidths, settings, coefficients, region);
  if (!e.finite) return std::numeric_limits<double>::quiet_NaN();
  if (!(e.regionSize > 0.0)) return 0.0;
  double largest = -std::numeric_limits<double>::infinity();
  for (int k = 0; k < e.count; ++k)
    largest = std::max(largest, e.excess[static_cast<std::size_t>(k)]);
  return largest / e.regionSize;
}

}  // namespace solbound
