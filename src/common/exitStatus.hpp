#pragma once
// Exit statuses shared by solbound, solbound-import and solbound-plot.

namespace solbound {

/// How a program of the project ended.
enum ExitStatus : int {
  kExitDone = 0,  // finished (solbound: also after the silent end of an invalid result mode)
  kExitInputFailure = 1,   // an input could not be read or was refused; no result was written
  kExitUsageFailure = 2,   // the command line was not understood; nothing was touched
  kExitOutputFailure = 3,  // a result file could not be created or written
};

}  // namespace solbound
