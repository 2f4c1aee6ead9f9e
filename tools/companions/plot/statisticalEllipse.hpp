#pragma once
// The statistical view beside the region: the 95 % coverage ellipse of each point's first-order
// covariance, which the library computes from the run's inputs (INPUT.TXT and the four reading
// files), and on request the check of each region by random draws through the exact error
// model. The region is the hard bound; the ellipse holds 95 % of a bivariate normal
// distribution, which it assumes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "files/resultFiles.hpp"
#include "plot/svgDrawing.hpp"
#include "solbound/solbound.hpp"

namespace solbound::plot {

/// Centre (the result value plus the mean offset of the one-sided contributions) and the
/// covariance of the real and imaginary parts, in the unit of the result value.
struct StatisticalEllipse {
  PlaneXY centre;
  double varianceReal = 0.0;
  double covariance = 0.0;
  double varianceImaginary = 0.0;
};

/// The coverage probability of the ellipse the charts draw and the draws are counted against.
inline constexpr double kEllipseCoverage = 0.95;
/// Its coverage factor k (2.4477), from the chi-square quantile with 2 degrees of freedom.
double ellipseFactor();
/// "95 % coverage ellipse (k = 2.45)": how the charts and the report name it.
std::string ellipseLabel();

/// The check by draws that the command line asks for: none when `draws` is 0.
struct DrawRequest {
  std::uint64_t draws = 0;
  std::uint64_t seed = 1;
};
/// The most draws per point the command line takes.
inline constexpr std::uint64_t kMostDraws = 10'000'000;

/// What the run's inputs give beside its files: one ellipse per point, and one check by draws
/// per point when they were asked for; both empty when the inputs cannot be read or hold
/// another number of points than the finished run.
struct StatisticalView {
  std::vector<StatisticalEllipse> ellipses;
  std::vector<api::DrawCheck> checks;
  /// Each point's first-order check: the exact model's excess over the region at its corners,
  /// as a share of the region's size.
  std::vector<float> firstOrderExcesses;
  bool legacyMagnitudeSide = false;  // the side the run took: its --legacy-magnitude-side
  bool rigorousBounds = false;       // the run's bounds are its --rigorous-bounds
  /// Each point's first-order region (the library's evaluation): corners and disc radius, drawn
  /// beside the rigorous region of a run with --rigorous-bounds.
  std::vector<api::Region> firstOrderRegions;
};

/// The statistical view of the run in `dir`, from the inputs that stand there, read as the run
/// reads them (which writes nothing), for a finished run with the RTEVO.TXT lines
/// `rectangular`. The magnitude side of the standards is the one the run took, as its first
/// point's rectangular bounds show (the passive side unless they are the legacy side's).
StatisticalView readStatisticalView(const std::filesystem::path& dir,
                                    const std::vector<SummaryLine>& rectangular,
                                    const DrawRequest& request);

/// Draws the k-sigma ellipse (dashed) onto a chart; nothing when its values are not finite.
void drawStatisticalEllipse(SvgCanvas& canvas, const PlaneMapping& mapping,
                            const StatisticalEllipse& ellipse, double k);

/// The ellipse's extent: the box around it at k sigma.
PlaneBox ellipseBox(const StatisticalEllipse& ellipse, double k);

}  // namespace solbound::plot
