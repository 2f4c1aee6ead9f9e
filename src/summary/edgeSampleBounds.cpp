#include "summary/sampleGroup.hpp"

#include <algorithm>
#include <cmath>

// The bounds of an edge's samples: its samples lie within r of the segment from A to A + L u
// (sampleGroup.hpp), so the segment widened by r bounds their magnitudes and keys.

namespace solbound::sampleGroups {
namespace {

/// The group of a zero-length edge: its only sample is A itself; only the roundings of the
/// bounds remain.
void boundSinglePointEdge(bool anglesNeeded, Group& g) {
  const double side = g.side;
  g.samples = 1;
  g.radius = 0x1p-139;
  const double m = std::sqrt(g.x0 * g.x0 + g.y0 * g.y0);
  g.magnitudeLow = m * (1.0 - 0x1p-49) - g.radius;
  g.magnitudeHigh = m * (1.0 + 0x1p-49) + g.radius;
  const double spread = angleSpread(g.radius, m * (1.0 - 0x1p-49));
  if (anglesNeeded && (side * g.x0 > g.radius || std::fabs(g.y0) > g.radius) &&
      spread < kInfinity) {
    const double k = orientedKey(side, g.x0, g.y0);
    g.keyLow = k - spread - 0x1p-47;
    g.keyHigh = k + spread + 0x1p-47;
  }
}

/// The key range of an edge from (x0, y0) to its end (ex, ey) along (vx, vy), its samples within
/// `m` of the segment and none nearer the origin than `nearest`; left open where the segment,
/// so widened, may reach the keys' cut.
void boundEdgeKeys(double vx, double vy, double ex, double ey, double m, double nearest, Group& g) {
  const double side = g.side;
  // The segment, widened by r, keeps clear of the keys' cut: it lies above or below the real
  // axis, or in the half-plane away from the cut.
  bool clear =
      std::min(g.y0, ey) > m || std::max(g.y0, ey) < -m || std::min(side * g.x0, side * ex) > m;
  if (!clear && std::min(g.y0, ey) < -m && std::max(g.y0, ey) > m) {
    // It crosses the real axis at x_c = x0 - y0 vx / vy (worked out within 2^-50 (|x0| + |vx|));
    // its points within m of the axis lie within m |vx| / |vy| of that crossing.
    const double crossing = g.x0 - g.y0 * (vx / vy);
    const double reach =
        m + m * std::fabs(vx) / std::fabs(vy) + 0x1p-50 * (std::fabs(g.x0) + std::fabs(vx));
    clear = side * crossing > reach;
  }
  const double spread = angleSpread(m, nearest);
  if (clear && spread < kInfinity) {
    const double k0 = orientedKey(side, g.x0, g.y0);
    const double k1 = orientedKey(side, ex, ey);
    g.keyLow = std::min(k0, k1) - spread - 0x1p-47;
    g.keyHigh = std::max(k0, k1) + spread + 0x1p-47;
  }
}

}  // namespace

bool makeEdgeGroup(Complex a, Complex b, bool anglesNeeded, Group& g) {
  for (const float v : {a.re, a.im, b.re, b.im}) {
    if (!bounded(v, kLargestCoordinate)) return false;
  }
  const EdgeLine line = edgeLine(a, b);
  g.x0 = a.re;
  g.y0 = a.im;
  if (line.length == 0.0F) {
    boundSinglePointEdge(anglesNeeded, g);
    return true;
  }
  const double vx = double(line.length) * line.ux;  // exact
  const double vy = double(line.length) * line.uy;
  const double k = std::fabs(g.x0) + std::fabs(vx) + std::fabs(g.y0) + std::fabs(vy);
  g.radius = 0x1p-22 * k + 0x1p-139;
  g.sx = vx / kBoundarySteps;
  g.sy = vy / kBoundarySteps;
  const double ex = g.x0 + vx;
  const double ey = g.y0 + vy;
  // The point of the segment nearest the origin; its computed distance is within 6 u k of the
  // true one (the foot's parameter is off by at most 3 u |A| / |v|).
  const double along = std::clamp(-(g.x0 * vx + g.y0 * vy) / (vx * vx + vy * vy), 0.0, 1.0);
  const double fx = g.x0 + along * vx;
  const double fy = g.y0 + along * vy;
  const double slack = 0x1p-46 * k;
  const double nearest = std::sqrt(fx * fx + fy * fy) - slack;
  g.magnitudeLow = nearest - g.radius;
  g.magnitudeHigh = std::max(std::sqrt(g.x0 * g.x0 + g.y0 * g.y0), std::sqrt(ex * ex + ey * ey)) +
                    slack + g.radius;
  if (anglesNeeded) boundEdgeKeys(vx, vy, ex, ey, g.radius + slack, nearest, g);
  return true;
}

}  // namespace solbound::sampleGroups
