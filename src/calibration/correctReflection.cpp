#include "calibration/correctReflection.hpp"

#include "common/complex.hpp"

namespace solbound {
namespace {

/// Partial derivatives of the three error terms with respect to one quantity.
struct TermDerivatives {
  bool hasDirectivity;  // false where the derivative of e00 is 0 and its term is left out
  Complex directivity;
  Complex sourceMatch;
  Complex tracking;
};

/// k * (a ± b) per part, formed in double precision and rounded once: the rnd(k(a - b)) terms.
constexpr Complex scaledDifference(double k, Complex a, Complex b) {
  return {rnd(k * (double(a.re) - b.re)), rnd(k * (double(a.im) - b.im))};
}

/// The change of the corrected value through its error terms:
/// ((-(t de00) - de11 u2) - dt u) / Q2, the numerator formed in double and rounded once per part.
Complex gammaSensitivity(const TermDerivatives& d, Complex t, Complex u, Complex u2, Complex q2) {
  double re = 0.0;
  double im = 0.0;
  if (d.hasDirectivity) {
    re = -(double(t.re) * d.directivity.re - double(t.im) * d.directivity.im);
    im = -(double(t.re) * d.directivity.im + double(t.im) * d.directivity.re);
    re -= double(d.sourceMatch.re) * u2.re - double(d.sourceMatch.im) * u2.im;
    im -= double(d.sourceMatch.re) * u2.im + double(d.sourceMatch.im) * u2.re;
  } else {
    re = -(double(d.sourceMatch.re) * u2.re - double(d.sourceMatch.im) * u2.im);
    im = -(double(d.sourceMatch.re) * u2.im + double(d.sourceMatch.im) * u2.re);
  }
  re -= double(d.tracking.re) * u.re - double(d.tracking.im) * u.im;
  im -= double(d.tracking.re) * u.im + double(d.tracking.im) * u.re;
  return complexQuotient({rnd(re), rnd(im)}, q2);
}

/// Per dB of reading r: r * (rnd(Re g k), rnd(Im g k)).
Complex perDb(Complex r, Complex g) {
  const Complex c{rnd(double(g.re) * kNeperPerDb), rnd(double(g.im) * kNeperPerDb)};
  return multiply(r, c);
}

/// Per radian of the phase of reading r: j * rnd(g r).
Complex perPhase(Complex r, Complex g) {
  const Complex w = multiply(g, r);
  return {-w.im, w.re};
}

/// The differences of the standards' readings the error terms are built from.
struct ReadingDifferences {
  Complex openMinusShort;  // D = O - S
  Complex shortMinusLoad;
  Complex loadMinusOpen;
};

/// The derivatives of the error terms with respect to each standard and each standard's reading.
struct ErrorTermDerivatives {
  TermDerivatives shortStandard;
  TermDerivatives loadStandard;
  TermDerivatives openStandard;
  TermDerivatives shortReading;
  TermDerivatives loadReading;
  TermDerivatives openReading;
};

ErrorTermDerivatives errorTermDerivatives(Complex s, Complex l, Complex o, Complex t,
                                          const ReadingDifferences& x) {
  const Complex d = x.openMinusShort;
  const Complex sMinusL = x.shortMinusLoad;
  const Complex lMinusO = x.loadMinusOpen;
  const Complex d2 = complexSquare(d);
  const Complex trackingPerShortStandard = complexQuotient(multiply(sMinusL, lMinusO), d);
  // 2(L - O) + (O - S), formed in double precision as a whole.
  const double loadLineRe = 2.0 * (double(l.re) - o.re) + (double(o.re) - s.re);
  const double loadLineIm = 2.0 * (double(l.im) - o.im) + (double(o.im) - s.im);
  const Complex fourLoadLine{rnd(4.0 * loadLineRe), rnd(4.0 * loadLineIm)};
  const Complex squaredLMinusO = complexSquare(lMinusO);
  const Complex squaredSMinusL = complexSquare(sMinusL);
  ErrorTermDerivatives e;
  e.shortStandard = {false, {}, complexQuotient(sMinusL, d), trackingPerShortStandard};
  e.loadStandard = {true, negate(t),
                    complexQuotient(multiply(scaledDifference(4.0, l, o), sMinusL), d2),
                    complexQuotient(multiply(multiply(fourLoadLine, sMinusL), lMinusO), d2)};
  e.openStandard = {false, {}, complexQuotient(lMinusO, d), negate(trackingPerShortStandard)};
  e.shortReading = {
      false,
      {},
      negate(complexQuotient(scaledDifference(2.0, l, o), d2)),
      negate(complexQuotient({2.0F * squaredLMinusO.re, 2.0F * squaredLMinusO.im}, d2))};
  e.loadReading = {true,
                   {1.0F, 0.0F},
                   negate(complexQuotient({2.0F, 0.0F}, d)),
                   negate(complexQuotient({rnd(2.0 * loadLineRe), rnd(2.0 * loadLineIm)}, d))};
  e.openReading = {false,
                   {},
                   negate(complexQuotient(scaledDifference(2.0, s, l), d2)),
                   complexQuotient({2.0F * squaredSMinusL.re, 2.0F * squaredSMinusL.im}, d2)};
  return e;
}

/// The sensitivities of the corrected value Gamma = u / q, u = M - e00, to every quantity.
SensitivitySet sensitivitiesOf(Complex s, Complex l, Complex o, Complex m,
                               const ErrorTermDerivatives& e, Complex t, Complex u, Complex q) {
  const Complex q2 = complexSquare(q);
  const Complex u2 = complexSquare(u);
  const Complex gShortStandard = gammaSensitivity(e.shortStandard, t, u, u2, q2);
  const Complex gLoadStandard = gammaSensitivity(e.loadStandard, t, u, u2, q2);
  const Complex gOpenStandard = gammaSensitivity(e.openStandard, t, u, u2, q2);
  const Complex gShort = gammaSensitivity(e.shortReading, t, u, u2, q2);
  const Complex gLoad = gammaSensitivity(e.loadReading, t, u, u2, q2);
  const Complex gOpen = gammaSensitivity(e.openReading, t, u, u2, q2);
  const Complex gDevice = complexQuotient(t, q2);

  SensitivitySet c;
  c.perDeviceDb = perDb(m, gDevice);
  c.perShortDb = perDb(s, gShort);
  c.perLoadDb = perDb(l, gLoad);
  c.perOpenDb = perDb(o, gOpen);
  c.perDevicePhase = perPhase(m, gDevice);
  c.perShortPhase = perPhase(s, gShort);
  c.perLoadPhase = perPhase(l, gLoad);
  c.perOpenPhase = perPhase(o, gOpen);
  c.perShortStandardPhase = {gShortStandard.im, -gShortStandard.re};
  c.perOpenStandardPhase = {-gOpenStandard.im, gOpenStandard.re};
  c.perShortStandardMagnitude = negate(gShortStandard);
  c.perLoadStandardReflection = gLoadStandard;
  c.perOpenStandardMagnitude = gOpenStandard;
  return c;
}

}  // namespace

Correction correctReflection(Complex shortReading, Complex loadReading, Complex openReading,
                             Complex deviceReading) {
  Correction correction;
  const Complex s = shortReading;
  const Complex l = loadReading;
  const Complex o = openReading;
  const Complex m = deviceReading;

  // Error terms.
  const ReadingDifferences x{subtract(o, s), subtract(s, l), subtract(l, o)};
  const Complex d = x.openMinusShort;
  const Complex e00 = l;
  const Complex e11 = complexQuotient(
      {rnd((double(o.re) + s.re) - 2.0 * l.re), rnd((double(o.im) + s.im) - 2.0 * l.im)}, d);
  const Complex t = complexQuotient(multiply(scaledDifference(2.0, s, l), x.loadMinusOpen), d);
  correction.terms = {e00, e11, t};

  // Corrected value.
  const Complex u = subtract(m, e00);
  const Complex q{rnd(double(e11.re) * u.re - double(e11.im) * u.im + t.re),
                  rnd(double(e11.re) * u.im + double(e11.im) * u.re + t.im)};
  correction.correctedGamma = complexQuotient(u, q);
  correction.sensitivities =
      sensitivitiesOf(s, l, o, m, errorTermDerivatives(s, l, o, t, x), t, u, q);
  return correction;
}

}  // namespace solbound
