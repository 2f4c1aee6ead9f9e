#pragma once

namespace solbound {

/// Exit statuses of a run.
enum RunStatus : int {
  kRunCompleted = 0,   // also after the silent end of an invalid result mode
  kInputFailure = 1,   // input could not be read; no result file was opened
  kUsageFailure = 2,   // the command line was not understood; nothing was touched
  kOutputFailure = 3,  // a result file could not be created or written
};

/// What the command line chose for a run.
struct RunOptions {
  bool exactBounds = false;  // exact polar bounds and every bound rounded outward
};

/// The whole run in the working directory: reads INPUT.TXT and the four reading files, evaluates
/// every frequency point and replaces RTEVO.TXT, PTEVO.TXT, the per-point files and TEMP.TXT
/// through the directory's journal (a run killed while it replaced them is finished first). A
/// failure is reported in one console line; the result says which kind of end the run had.
RunStatus runEvaluation(const RunOptions& options = {});

/// Only finishes the result files of a run killed while it replaced them (solbound --recover).
RunStatus finishInterruptedRun();

}  // namespace solbound
