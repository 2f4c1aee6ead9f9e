#pragma once
#include <cstdio>
#include <string>

#include "common/evaluationOptions.hpp"
#include "common/exitStatus.hpp"
#include "files/runFolder.hpp"

namespace solbound {

/// Where a run writes its console lines (`out`, standard output of a single run) and its
/// warnings and closing line (`err`, standard error).
struct RunConsole {
  std::FILE* out = stdout;
  std::FILE* err = stderr;
};

/// How a run ended.
struct RunOutcome {
  ExitStatus status = kExitDone;
  int points = 0;       // points evaluated
  std::string failure;  // the failure's message (without "solbound: "), when status is not 0
};

/// The whole run in `folder`: reads INPUT.TXT and the four reading files, evaluates every
/// frequency point and replaces RTEVO.TXT, PTEVO.TXT, the per-point files and TEMP.TXT through
/// the folder's journal (a run killed while it replaced them is finished first). A failure is
/// reported in one console line; the status says which kind of end the run had (never
/// kExitUsageFailure). Runs of different folders may go on at once on different threads.
RunOutcome runWithConsole(const RunFolder& folder, const EvaluationOptions& options,
                          const RunConsole& console);

/// The same on the standard streams; its exit status.
ExitStatus runEvaluation(const RunFolder& folder, const EvaluationOptions& options = {});

/// The same run on the standard streams, its failure raised instead of reported: InputFailure
/// or OutputFailure, with the console line's text (for callers that report failures their own
/// way, as the Python module does).
void evaluateRun(const RunFolder& folder, const EvaluationOptions& options = {});

/// Only finishes the result files of a run killed while it replaced them (solbound --recover).
ExitStatus finishInterruptedRun(const RunFolder& folder);

}  // namespace solbound
