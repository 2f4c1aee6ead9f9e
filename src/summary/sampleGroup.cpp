#include "summary/sampleGroup.hpp"

#include <algorithm>
#include <cmath>

namespace solbound::sampleGroups {
namespace {

// No sample can be a contact with the origin, which would end a pass of the polar bounds early
// and change their rules: a contact needs |x| and |y| below 1e-7, so |s| < 1.42e-7, and every
// sample is shown to lie beyond 1.5e-7. Coordinates, radii and angles are finite and bounded, so
// no sample is NaN.
constexpr double kClearance = 1.5e-7;

}  // namespace

/// Cosine and sine of phi, |phi| <= 64, each within 2^-45 of the true value: phi less the
/// nearest multiple k pi/2 (|k| <= 41) is r, |r| <= pi/4, within 2^-46.4 of the exact difference
/// (the product k pi/2 rounded, pi/2 rounded to double, the difference rounded); the Taylor
/// polynomials through r^15 and r^16 leave out under 2^-54, and their rounded coefficients and
/// evaluation cost under 2^-49.
void roughCosineAndSine(double phi, double& c, double& s) {
  constexpr double kHalfPiDouble = 0x1.921fb54442d18p+0;
  const double k = std::nearbyint(phi * (1.0 / kHalfPiDouble));
  const double r = phi - k * kHalfPiDouble;
  const double r2 = r * r;
  const double sine =
      r * (1.0 + r2 * (-1.0 / 6 +
                       r2 * (1.0 / 120 + r2 * (-1.0 / 5040 +
                                               r2 * (1.0 / 362880 +
                                                     r2 * (-1.0 / 39916800 +
                                                           r2 * (1.0 / 6227020800 +
                                                                 r2 * (-1.0 / 1307674368000))))))));
  const double cosine =
      1.0 +
      r2 * (-1.0 / 2 +
            r2 * (1.0 / 24 +
                  r2 * (-1.0 / 720 +
                        r2 * (1.0 / 40320 +
                              r2 * (-1.0 / 3628800 + r2 * (1.0 / 479001600 +
                                                           r2 * (-1.0 / 87178291200 +
                                                                 r2 * (1.0 / 20922789888000))))))));
  switch (static_cast<int>(k) & 3) {
    case 0:
      c = cosine;
      s = sine;
      break;
    case 1:
      c = -sine;
      s = cosine;
      break;
    case 2:
      c = -cosine;
      s = -sine;
      break;
    default:
      c = sine;
      s = -cosine;
      break;
  }
}

/// Works out the approximations of the group's samples and their magnitudes.
void refine(Group& g) {
  if (g.refined) return;
  g.refined = true;
  auto take = [&](int t, double x, double y) {
    g.x[t] = x;
    g.y[t] = y;
    g.magnitude[t] = std::sqrt(x * x + y * y);
    g.nearest = std::min(g.nearest, g.magnitude[t]);
  };
  if (!g.isArc) {
    for (int t = 0; t < g.samples; ++t) take(t, g.x0 + t * g.sx, g.y0 + t * g.sy);
  } else {
    double zx = 0.0;
    double zy = 0.0;
    double wx = 0.0;
    double wy = 0.0;
    roughCosineAndSine(g.phi0, zx, zy);
    roughCosineAndSine(g.h, wx, wy);
    for (int t = 0; t < g.samples; ++t) {
      take(t, g.x0 + g.rho * zx, g.y0 + g.rho * zy);
      const double turned = zx * wx - zy * wy;
      zy = zx * wy + zy * wx;
      zx = turned;
    }
  }
}

/// The keys of the refined group's samples, known where every sample's disc of radius r keeps
/// clear of the origin and of the keys' cut.
void refineKeys(Group& g) {
  if (g.keysWorkedOut) return;
  g.keysWorkedOut = true;
  const double r = g.radius;
  const double side = g.side;
  bool clear = true;
  for (int t = 0; t < g.samples; ++t) {
    clear = clear && (side * g.x[t] > r || std::fabs(g.y[t]) > r);
    g.key[t] = orientedKey(side, g.x[t], g.y[t]);
  }
  g.keySpread = angleSpread(r, g.nearest * (1.0 - 0x1p-49));
  g.sampleKeysKnown = clear && g.keySpread < kInfinity;
}

bool makeGroups(const RegionPolygon& polygon, const CornerArcTable& arcs, const EdgeTable& edges,
                int rows, bool anglesNeeded, double side, Groups& groups) {
  for (int i = 1; i <= rows; ++i) {
    const Edge& edge = edges[i];
    if (edge.firstVertex < 1 || edge.firstVertex > kMaxPolygonVertices || edge.secondVertex < 1 ||
        edge.secondVertex > kMaxPolygonVertices) {
      continue;  // names no vertex: not sampled
    }
    Group& g = groups.group[groups.count++];
    g.row = i;
    g.side = side;
    if (!makeEdgeGroup(polygon[edge.firstVertex], polygon[edge.secondVertex], anglesNeeded, g)) {
      return false;
    }
  }
  groups.edgeCount = groups.count;
  for (int i = 1; i <= rows; ++i) {
    Group& g = groups.group[groups.count++];
    g.row = i;
    g.side = side;
    g.isArc = true;
    if (!makeArcGroup(arcs[i], anglesNeeded, g)) return false;
  }

  // No contact with the origin.
  for (int k = 0; k < groups.count; ++k) {
    Group& g = groups.group[k];
    if (g.magnitudeLow > kClearance) continue;
    refine(g);
    for (int t = 0; t < g.samples; ++t) {
      if (!(sampleMagnitudeLow(g, t) > kClearance)) return false;
    }
  }
  return true;
}

}  // namespace solbound::sampleGroups
