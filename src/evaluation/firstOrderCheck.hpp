#pragma once
// The check of a point's first-order region against the exact error model.
//
// The region is the linearised image of the input box: every input's change times its
// sensitivity, summed. The exact model at the extremes of the inputs lies a little beyond it
// (a few per cent of the region's size on typical data) and, near |Gamma| = 1 in impedance mode
// or with large bounds, far beyond it. The check evaluates the exact model at the input
// combination of every corner of the polygon before widening and measures how far its image
// lies outside the widened region in that corner's outward direction. It looks at the corners
// only: it does not prove that the exact image of the whole input box lies within the region.

#include <array>

#include "common/evaluationOptions.hpp"
#include "common/limits.hpp"
#include "common/runSettings.hpp"
#include "common/sensitivitySet.hpp"
#include "region/contributions.hpp"
#include "region/pointRegion.hpp"

namespace solbound {

/// A point's excess above which the run warns that its bounds may not hold, as a share of the
/// region's size.
inline constexpr float kFirstOrderWarningShare = 0.10F;

/// The excess of every corner looked at, in the unit of the result value.
struct CornerExcesses {
  int count = 0;                             // entries of `excess`
  std::array<double, kMaxCorners> excess{};  // one per distinct corner (four for a single one)
  double regionSize = 0.0;                   // S
  bool finite = true;                        // every corner and every excess finite
};

/// The excess of each distinct corner of the region before widening, as firstOrderExcess
/// describes it (a region of a single distinct corner is looked at along 1, j, -1 and -j).
CornerExcesses cornerExcesses(const PointReadings& readings, const PointHalfWidths& halfWidths,
                              const RunSettings& settings, MagnitudeSide side,
                              const SensitivitySet& coefficients,
                              const Contributions& contributions, const PointRegion& region);

/// The point's largest excess of the exact model over its widened region, as a share of the
/// region's size S (regionSize: a quarter of the corner polygon's perimeter plus the disc
/// radius). For each corner c of the polygon before widening, with u the bisector of the outward
/// normals of its two edges, every two-sided quantity is taken at the end of its range that lies
/// farther along u, each standard's magnitude at 1 or at its deviation on `side` of 1
/// (whichever lies farther along u), and the load standard at the point of its disc farthest
/// along u. The corner's excess is (exact image - value) . u - h(u), h the support function of
/// the widened region around the value; negative where the image lies inside. `coefficients`
/// are those of the result value, `contributions` the segments the region was built from. 0 for a
/// region of size 0; not a number when a corner, a coefficient or a reading is not finite.
double firstOrderExcess(const PointReadings& readings, const PointHalfWidths& halfWidths,
                        const RunSettings& settings, MagnitudeSide side,
                        const SensitivitySet& coefficients, const Contributions& contributions,
                        const PointRegion& region);

}  // namespace solbound
