/*
 * Grows a centrally symmetric polygon by a two-sided segment, working on only one half. Distances
 * from the line along s pick an opposite pair, the angles select the chain between them, and that
 * chain is shifted and mirrored. Each failure exit precedes the first write to the caller's data,
 * so a false return leaves it intact.
 */
#include "region/addSymmetricSegment.hpp"

#include <algorithm>

#include "common/arctangent.hpp"
#include "region/distanceFromLine.hpp"

namespace solbound {

bool addSymmetricSegment(Complex s, int maxCount, RegionPolygon& polygon, VertexAngles& angles,
                         int& count) {
  constexpr int kMaxChain = kMaxPolygonVertices / 2;
  OneBased<float, kMaxPolygonVertices> distance{};
  OneBased<int, kMaxPolygonVertices> chain{};
  OneBased<Complex, kMaxChain> moved{};
  const int limit = std::min(maxCount, kMaxPolygonVertices);
  const int previousCount = std::clamp(count, 0, kMaxPolygonVertices);
  if (previousCount < 2) return false;

  for (int i = 1; i <= previousCount; ++i) {
    distance[i] = distanceFromLine(polygon[i].re, polygon[i].im, s.re, s.im);
  }
  // The extreme pair: where the chain facing +s meets the chain facing -s.
  float best = 0.0F;
  int e = 1;
  for (int i = 1; i + 1 <= previousCount; i += 2) {
    if (distance[i] > best) {
      best = distance[i];
      e = i;
    }
  }
  const float lo = angles[e] < angles[e + 1] ? angles[e] : angles[e + 1];
  const float hi = angles[e] > angles[e + 1] ? angles[e] : angles[e + 1];

  int n = 0;
  bool extremeListed = false;
  bool partnerListed = false;
  for (int i = 1; i <= previousCount; ++i) {
    if (lo <= angles[i] && angles[i] <= hi) {
      // Each chain vertex yields two output vertices: with a limit of 20, the tenth still fits and
      // an eleventh gives 22 and fails.
      if (2 * (n + 1) > limit) return false;
      chain[++n] = i;
      extremeListed = extremeListed || i == e;
      partnerListed = partnerListed || i == e + 1;
    }
  }
  if (!extremeListed || !partnerListed) return false;

  const float theta = arctangent(s.im, s.re);
  const bool facesPlus = lo < theta && theta < hi;
  for (int m = 1; m <= n; ++m) {
    const Complex vertex = polygon[chain[m]];
    moved[m] = facesPlus ? add(vertex, s) : subtract(vertex, s);
  }
  // Shifting finished in its own pass because these writes overwrite vertices the chain still
  // refers to. Starting from 4 vertices, a chain of 3 gives 6.
  for (int m = 1; m <= n; ++m) {
    polygon[2 * m - 1] = moved[m];
    polygon[2 * m] = negate(moved[m]);
  }
  // Clears leftovers when the new polygon has fewer vertices than the old.
  for (int i = 2 * n + 1; i <= previousCount; ++i) polygon[i] = Complex{};
  count = 2 * n;
  for (int i = 1; i <= count; ++i) angles[i] = arctangent(polygon[i].im, polygon[i].re);
  return true;
}

}  // namespace solbound
