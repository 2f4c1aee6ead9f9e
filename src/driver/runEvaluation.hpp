#pragma once
#include "common/exitStatus.hpp"

namespace solbound {

/// What the command line chose for a run.
struct RunOptions {
  bool exactBounds = false;  // exact polar bounds and every bound rounded outward
};

/// The whole run in the working directory: reads INPUT.TXT and the four reading files, evaluates
/// every frequency point and writes RTEVO.TXT, PTEVO.TXT and the per-point files. A failure is
/// reported in one console line; the result says which kind of end the run had (never
/// kExitUsageFailure).
ExitStatus runEvaluation(const RunOptions& options = {});

}  // namespace solbound
