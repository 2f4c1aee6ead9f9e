#pragma once
// Many run folders in one process: `solbound [--jobs N] DIR...`. Every folder is a run of its
// own, with its own lock and journal, and leaves exactly the files and the console lines a run
// of that folder alone leaves; the folders run on N threads at once, each holding one run's
// results, and their console lines are written in the order the folders were given.

#include <span>

#include "common/exitStatus.hpp"
#include "driver/runEvaluation.hpp"

namespace solbound {

/// Runs every folder of `folders` with `options` on `jobs` threads (at most one per folder).
/// Standard output: each folder's console lines, whole and in the order given. Standard error:
/// one line for each folder that failed or warned, a progress line while the batch goes on when
/// standard error is a terminal, and a closing line with the folders per exit status. The
/// status of the first folder that did not finish with 0, else 0.
ExitStatus runBatch(std::span<const char* const> folders, const EvaluationOptions& options,
                    int jobs);

}  // namespace solbound
