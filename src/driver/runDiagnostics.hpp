#pragma once
// The warnings of a run: what a run found doubtful in its input or its results, said on
// standard error (standard output keeps exactly the console lines of the evaluation), and the
// line that closes a completed run. Each warning is one line starting "solbound: ".

#include <cstdio>
#include <string>
#include <vector>

#include "common/complex.hpp"
#include "common/evaluationOptions.hpp"
#include "common/regionPolygon.hpp"
#include "common/runFailure.hpp"
#include "common/runSettings.hpp"
#include "evaluation/evaluatePoint.hpp"

namespace solbound {

class RunDiagnostics {
 public:
  explicit RunDiagnostics(std::FILE* to = stderr) : to_(to) {}

  /// Each bound of the standards that is negative (a negative load reflection radius is refused
  /// as input before).
  void negativeBounds(const RunSettings& settings, MagnitudeSide side);

  /// The first point, if any, where the frequency of a standard's file (`fileName`) differs from
  /// ME.ME's by more than 1 ppm of the larger one; one line per file.
  void differentGrid(const char* fileName, const PointArray& fileFrequencies,
                     const PointArray& deviceFrequencies, int pointCount);

  /// One zero-length edge of the region of `point`, after its console line.
  void zeroLengthEdge(int point, float frequency);

  /// A point whose result value is not a number: the correction is undefined there. `resultMode`
  /// and the corrected reflection `gamma` tell an impedance at a reflection of 1 apart.
  void undefinedResult(int point, float frequency, const PointReadings& readings, int resultMode,
                       Complex gamma, Complex resultValue);

  /// --rigorous-bounds: a point without an enclosure of the exact model, and why.
  void noEnclosure(int point, float frequency, EnclosureFailure failure);

  /// A point whose exact model lies beyond its first-order region by more than
  /// kFirstOrderWarningShare of the region's size (`excess`, a share of it): its bounds may not
  /// hold. Nothing for a smaller or undefined excess.
  void firstOrderExcess(int point, float frequency, float excess);

  /// Points whose frequencies share an integer part, and so the names of their files.
  void sharedFileNames(const PointArray& frequencies, int pointCount);

  /// Per-point files of an earlier run left beside the run's own (their count and the first
  /// names); nothing when there are none.
  void earlierPointFiles(const std::vector<std::string>& names);

  /// The input failure of a point whose result value is a number but whose bounds overflow
  /// single precision: the settings are too large for their products with the point's
  /// sensitivities. Names the largest setting (the resolution factor by the point's largest
  /// display-resolution half-width).
  static InputFailure boundsBeyondSinglePrecision(int point, float frequency,
                                                  const RunSettings& settings,
                                                  PointHalfWidths halfWidths);

  /// The closing line of a completed run: points evaluated, result files written, warnings.
  void closeRun(int pointsEvaluated, int resultFilesWritten) const;

  int warnings() const { return warnings_; }

 private:
  std::FILE* to_;
  int warnings_ = 0;
};

}  // namespace solbound
