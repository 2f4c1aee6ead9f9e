// solbound-bench-widening [--legacy-magnitude-side] DIR...: how much the rigorous region of each
// point of each run folder exceeds its first-order region, as a share of the first-order region's
// size S (a quarter of its corner polygon's perimeter plus the disc radius): the largest excess
// of the support function over 3600 directions. Prints per folder the median and the largest
// share and the points without an enclosure.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "evaluation/evaluatePoint.hpp"
#include "files/runFolder.hpp"
#include "input/runInput.hpp"

namespace {

using namespace solbound;

double support(const PointRegion& region, double cx, double cy) {
  double best = -INFINITY;
  for (int m = 1; m <= region.corners.count; ++m) {
    const Complex v = region.corners.vertex[m];
    best = std::max(best, cx * v.re + cy * v.im);
  }
  return best + region.discRadius;
}

double size(const PointRegion& region) {
  double perimeter = 0.0;
  const int n = region.corners.count;
  for (int m = 1; m <= n; ++m) {
    const Complex a = region.corners.vertex[m];
    const Complex b = region.corners.vertex[m % n + 1];
    perimeter += std::hypot(double(b.re) - a.re, double(b.im) - a.im);
  }
  return perimeter / 4.0 + region.discRadius;
}

double widening(const PointRegion& firstOrder, const PointRegion& rigorous) {
  double worst = 0.0;
  for (int a = 0; a < 3600; ++a) {
    const double angle = a * M_PI / 1800.0;
    const double cx = std::cos(angle);
    const double cy = std::sin(angle);
    worst = std::max(worst, support(rigorous, cx, cy) - support(firstOrder, cx, cy));
  }
  return worst / size(firstOrder);
}

}  // namespace

int main(int argc, char** argv) {
  bool legacy = false;
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--legacy-magnitude-side") == 0) {
      legacy = true;
      continue;
    }
    const RunInput in = readRunInput(RunFolder(argv[k]));
    EvaluationOptions options;
    options.legacyMagnitudeSide = legacy;
    std::vector<double> shares;
    int without = 0;
    for (int i = 1; i <= in.settings.pointCount; ++i) {
      const PointEvaluation first =
          evaluatePoint(in.readings[i], in.halfWidths[i], in.settings, options);
      const PointEvaluation rigorous = evaluateRigorousPoint(in.readings[i], in.readingValues[i],
                                                             in.halfWidths[i], in.settings, options)
                                           .point;
      if (rigorous.enclosureFailure != EnclosureFailure::kNone) {
        ++without;
        continue;
      }
      shares.push_back(widening(first.region, rigorous.region));
    }
    std::sort(shares.begin(), shares.end());
    const double median = shares.empty() ? NAN : shares[shares.size() / 2];
    const double largest = shares.empty() ? NAN : shares.back();
    std::printf("%-40s mode %d  points %4d  widening median %.2f %%  largest %.2f %%  without %d\n",
                argv[k], in.settings.resultMode, in.settings.pointCount, 100 * median,
                100 * largest, without);
  }
  return 0;
}
