#pragma once
#include "common/exitStatus.hpp"

namespace solbound {

/// What the command line chose for a run.
struct RunOptions {
  bool exactBounds = false;          // exact polar bounds and every bound rounded outward
  bool legacyMagnitudeSide = false;  // the standards' magnitudes above 1, as the legacy files
  bool rigorousBounds = false;       // the bounds of an enclosure of the exact model
};

/// The whole run in the working directory: reads INPUT.TXT and the four reading files, evaluates
/// every frequency point and replaces RTEVO.TXT, PTEVO.TXT, the per-point files and TEMP.TXT
/// through the directory's journal (a run killed while it replaced them is finished first). A
/// failure is reported in one console line; the result says which kind of end the run had
/// (never kExitUsageFailure).
ExitStatus runEvaluation(const RunOptions& options = {});

/// The same run, its failure raised instead of reported: InputFailure or OutputFailure, with
/// the console line's text (for callers that report failures their own way, as the Python
/// module does).
void evaluateRun(const RunOptions& options = {});

/// Only finishes the result files of a run killed while it replaced them (solbound --recover).
ExitStatus finishInterruptedRun();

}  // namespace solbound
