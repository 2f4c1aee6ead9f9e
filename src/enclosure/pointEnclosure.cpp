#include "enclosure/pointEnclosure.hpp"

#include <cmath>

namespace solbound {
namespace {

constexpr double kUnitRoundoff = 0x1p-53;
// exp, cos and sin of the centres are taken within 2^-44 of their value, far more than the
// few units in the last place glibc's functions are documented to err by.
constexpr double kFunctionError = 0x1p-44;
constexpr double kNeperPerDb = 0.11512925464970229;  // ln(10)/20
constexpr double kRadianPerDegree = 0.017453292519943295;
constexpr double kReferenceOhms = 50.0;

ComplexD timesI(ComplexD z, double b) {
  return {-z.im * b, z.re * b};
}

ComplexD scaled(ComplexD z, double b) {
  return {z.re * b, z.im * b};
}

/// A half-width around a value read as a double that also covers the decimal text it was read
/// from: the double lies within one unit in its last place of the text, at most 2^-52 of its
/// size (2^-1074 in the subnormal range).
double halfWidthAroundText(float halfWidth, double value) {
  return upward(std::fabs(double(halfWidth)) + (0x1p-52 * std::fabs(value) + 0x1p-1074));
}

/// A reading 10^((dB + hDb x)/20) e^(j (deg + hDeg y) pi/180) over its two symbols x and y:
/// R0 e^z with z = alpha x + j beta y, expanded to second order; the rest of e^z beyond it is
/// within |z|^3/6 e^|z|. The half-widths are widened to cover the value's decimal text.
TaylorForm readingForm(ReadingValue value, float dbHalfWidth, float degHalfWidth, int dbSymbol,
                       int phaseSymbol, const SymbolBox& box) {
  const double hDb = halfWidthAroundText(dbHalfWidth, value.magnitudeDb);
  const double hDeg = halfWidthAroundText(degHalfWidth, value.phaseDeg);
  const double mDb = box.centre[dbSymbol];
  const double mDeg = box.centre[phaseSymbol];
  const double db = value.magnitudeDb + hDb * mDb;
  const double deg = value.phaseDeg + hDeg * mDeg;
  const double magnitude = std::exp(db * kNeperPerDb);
  const double angle = deg * kRadianPerDegree;
  const ComplexD r0{magnitude * std::cos(angle), magnitude * std::sin(angle)};
  // The centre's own error, relative: the functions', and a few roundings of their arguments.
  const double argumentSize =
      kNeperPerDb * (std::fabs(value.magnitudeDb) + std::fabs(hDb * mDb)) +
      kRadianPerDegree * (std::fabs(value.phaseDeg) + std::fabs(hDeg * mDeg));
  const double centreError = 2.0 * kFunctionError + 4.0 * kUnitRoundoff * (argumentSize + 1.0);

  const double alpha = std::fabs(hDb * box.halfWidth[dbSymbol] * kNeperPerDb);
  const double beta = std::fabs(hDeg * box.halfWidth[phaseSymbol] * kRadianPerDegree);
  TaylorForm f;
  f.centre = r0;
  f.linear[dbSymbol] = scaled(r0, alpha);
  f.linear[phaseSymbol] = timesI(r0, beta);
  f.quadratic[symbolPair(dbSymbol, dbSymbol)] = scaled(r0, alpha * alpha / 2.0);
  f.quadratic[symbolPair(phaseSymbol, phaseSymbol)] = scaled(r0, -(beta * beta) / 2.0);
  const int low = dbSymbol < phaseSymbol ? dbSymbol : phaseSymbol;
  const int high = dbSymbol < phaseSymbol ? phaseSymbol : dbSymbol;
  f.quadratic[symbolPair(low, high)] = timesI(r0, alpha * beta);

  const double size = modulus(r0);
  const double reach = alpha + beta;  // |z| at most
  const double growth = upward(std::exp(reach));
  // alpha and beta are each within 4u of theirs, so z within 4u |z|; e^z moves by e^|z| times.
  const double rest =
      size * growth * (reach * reach * reach / 6.0 + 4.0 * kUnitRoundoff * reach + centreError);
  f.rest = upward(rest + 5.0 * kUnitRoundoff * magnitudes(f).sum1);
  return f;
}

/// rho e^(j phi) of a standard: rho between 1 and 1 -/+ deviation, phi within the half-width.
TaylorForm standardForm(float deviation, float phaseHalfWidthDeg, int phaseSymbol,
                        int magnitudeSymbol, MagnitudeSide side, const SymbolBox& box) {
  const double end = standardMagnitude(side, double(deviation));
  const double half = std::fabs(double(deviation)) / 2.0;
  TaylorForm rho;
  const double rho0 = (1.0 + end) / 2.0 + half * box.centre[magnitudeSymbol];
  const double sigma = half * box.halfWidth[magnitudeSymbol];
  rho.centre = {rho0, 0.0};
  rho.linear[magnitudeSymbol] = {sigma, 0.0};
  rho.rest = upward(4.0 * kUnitRoundoff * (std::fabs(rho0) + half));

  const double phi0 = double(phaseHalfWidthDeg) * kRadianPerDegree * box.centre[phaseSymbol];
  const double beta =
      std::fabs(double(phaseHalfWidthDeg) * kRadianPerDegree * box.halfWidth[phaseSymbol]);
  TaylorForm turn;
  const ComplexD e0{std::cos(phi0), std::sin(phi0)};
  turn.centre = e0;
  turn.linear[phaseSymbol] = timesI(e0, beta);
  turn.quadratic[symbolPair(phaseSymbol, phaseSymbol)] = scaled(e0, -(beta * beta) / 2.0);
  // For a real angle the rest of e^(j beta y) beyond second order is within beta^3/6; e0 and
  // beta are each within a few units of theirs, and |e^(j phi)| = 1.
  turn.rest = upward(beta * beta * beta / 6.0 + 4.0 * kUnitRoundoff * (beta + std::fabs(phi0)) +
                     2.0 * kFunctionError + 5.0 * kUnitRoundoff * magnitudes(turn).sum1);
  return multiply(rho, turn);
}

EnclosureFailure failureOf(ReciprocalFailure failure, int resultMode) {
  if (failure == ReciprocalFailure::kNotFinite) return EnclosureFailure::kNotFinite;
  return resultMode == 1 ? EnclosureFailure::kMayReachOpen : EnclosureFailure::kDivisorMayVanish;
}

}  // namespace

const char* describe(EnclosureFailure failure) {
  switch (failure) {
    case EnclosureFailure::kNone:
      return "the exact model is enclosed";
    case EnclosureFailure::kDivisorMayVanish:
      return "within the bounds of the inputs the standards' readings may come so close that "
             "the correction is undefined (its divisor's range holds 0, even with the input box "
             "split)";
    case EnclosureFailure::kMayReachOpen:
      return "within the bounds of the inputs the corrected reflection may reach 1, where the "
             "impedance is unbounded (the divisor's range holds 0, even with the input box "
             "split)";
    case EnclosureFailure::kNotFinite:
      return "an input or an intermediate value is not finite";
  }
  return "";
}

BoxModel modelOverBox(const EnclosureInputs& inputs, const SymbolBox& box) {
  const PointReadingValues& r = inputs.readings;
  const PointHalfWidths& h = inputs.halfWidths;
  const RunSettings& s = inputs.settings;
  const TaylorForm m = readingForm(r.deviceReading, h.deviceDb, h.deviceDeg, 0, 4, box);
  const TaylorForm mS = readingForm(r.shortReading, h.shortDb, h.shortDeg, 1, 5, box);
  const TaylorForm mL = readingForm(r.loadReading, h.loadDb, h.loadDeg, 2, 6, box);
  const TaylorForm mO = readingForm(r.openReading, h.openDb, h.openDeg, 3, 7, box);
  const TaylorForm gS = negate(
      standardForm(s.shortMagnitudeDeviation, s.shortPhaseHalfWidthDeg, 8, 10, inputs.side, box));
  const TaylorForm gO =
      standardForm(s.openMagnitudeDeviation, s.openPhaseHalfWidthDeg, 9, 11, inputs.side, box);
  TaylorForm gL;
  gL.linear[kLoadSymbol] = {std::fabs(double(s.loadReflectionRadius)), 0.0};

  // The cross ratio (m, mS; mO, mL) equals (Gamma, gS; gO, gL): with N = (m - mS)(mO - mL),
  // D = (m - mL)(mO - mS), A = gO - gL and B = gO - gS,
  // Gamma = (gS A D - gL N B) / (A D - N B).
  const TaylorForm n = multiply(subtract(m, mS), subtract(mO, mL));
  const TaylorForm d = multiply(subtract(m, mL), subtract(mO, mS));
  const TaylorForm ad = multiply(subtract(gO, gL), d);
  const TaylorForm nb = multiply(n, subtract(gO, gS));
  const TaylorForm numerator = subtract(multiply(gS, ad), multiply(gL, nb));
  const TaylorForm denominator = subtract(ad, nb);

  // In impedance mode 50 (1 + Gamma)/(1 - Gamma) = 50 (den + num)/(den - num).
  const bool impedance = s.resultMode == 1;
  const TaylorForm dividend =
      impedance ? scale(add(denominator, numerator), {kReferenceOhms, 0.0}) : numerator;
  const TaylorForm divisor = impedance ? subtract(denominator, numerator) : denominator;
  const ReciprocalResult inverse = reciprocal(divisor);
  BoxModel model;
  model.widestSymbol = inverse.widestSymbol;
  if (!inverse.form) {
    model.failure = failureOf(inverse.failure, s.resultMode);
    return model;
  }
  model.form = multiply(dividend, *inverse.form);
  if (!isFinite(model.form)) model.failure = EnclosureFailure::kNotFinite;
  return model;
}

PointEnclosure enclosePoint(const EnclosureInputs& inputs) {
  PointEnclosure enclosure;
  SymbolBox pending[kMaxEnclosurePieces];
  int pendingCount = 1;
  while (pendingCount > 0) {
    const SymbolBox box = pending[--pendingCount];
    const BoxModel model = modelOverBox(inputs, box);
    if (model.failure == EnclosureFailure::kNone) {
      enclosure.pieces[enclosure.pieceCount++] = model.form;
      continue;
    }
    const int k = model.widestSymbol;
    const bool canSplit = model.failure != EnclosureFailure::kNotFinite && k >= 0 &&
                          enclosure.pieceCount + pendingCount + 2 <= kMaxEnclosurePieces;
    if (!canSplit) {
      enclosure.failure = model.failure;
      enclosure.pieceCount = 0;
      return enclosure;
    }
    // The two halves of the symbol's interval.
    SymbolBox lower = box;
    SymbolBox upper = box;
    const double half = box.halfWidth[k] / 2.0;
    lower.halfWidth[k] = half;
    upper.halfWidth[k] = half;
    lower.centre[k] = box.centre[k] - half;
    upper.centre[k] = box.centre[k] + half;
    pending[pendingCount++] = lower;
    pending[pendingCount++] = upper;
  }
  return enclosure;
}

}  // namespace solbound
