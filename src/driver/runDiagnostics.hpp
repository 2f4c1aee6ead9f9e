#pragma once
// The warnings of a run: what a run found doubtful in its input or its results, said on
// standard error (standard output keeps exactly the console lines of the evaluation), and the
// line that closes a completed run. Each warning is one line starting "solbound: ".

#include <cstdio>

#include "common/complex.hpp"
#include "common/regionPolygon.hpp"
#include "common/runSettings.hpp"
#include "evaluation/evaluatePoint.hpp"

namespace solbound {

class RunDiagnostics {
 public:
  explicit RunDiagnostics(std::FILE* to = stderr) : to_(to) {}

  /// A result mode other than 0 and 1: the run ends without evaluating anything.
  void invalidResultMode(int resultMode);

  /// Each of the five bounds of the standards that is negative.
  void negativeBounds(const RunSettings& settings);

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

  /// Points whose frequencies share an integer part, and so the names of their files.
  void sharedFileNames(const PointArray& frequencies, int pointCount);

  /// The closing line of a completed run: points evaluated, result files written, warnings.
  void closeRun(int pointsEvaluated, int resultFilesWritten) const;

  int warnings() const { return warnings_; }

 private:
  std::FILE* to_;
  int warnings_ = 0;
};

}  // namespace solbound
