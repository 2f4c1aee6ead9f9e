#pragma once
// The journal of the run directory, .solbound.jnl: how a run replaces its result files so that a
// kill at any moment, a full disk or a refused write never leaves a cut, spliced or mixed set of
// files, while every file is still rewritten in place (no freeing of the blocks that hold the
// earlier results, which is what makes a run slow on a disk).
//
//   1. Every file's new bytes are written into the journal in one piece, marked complete and
//      forced to disk, after every result file has been checked (regular, no link, writable)
//      and the room the new files need has been reserved. Until then no result file is touched:
//      a failure leaves every earlier result as it was.
//   2. Each result file is rewritten in place from its start and cut after its new end.
//   3. The journal is marked applied; it stays and is rewritten in place by the next run.
// A run that finds a journal marked complete but not applied (a run killed in step 2) applies it
// again before anything else; a journal that is not complete is ignored.
//
// The journal file is also the directory's lock: a run holds an exclusive flock on it from its
// first look at the journal to its end, and a second run waits a few seconds for it.

#include <cstddef>

#include "files/resultSet.hpp"

namespace solbound {

class ResultJournal {
 public:
  static constexpr const char* kFileName = ".solbound.jnl";
  /// How long a run waits for another run's lock before it stops.
  static constexpr int kLockWaitMilliseconds = 3000;

  /// The journal of the run folder `dirFd`; every file it touches is opened relative to it.
  explicit ResultJournal(int dirFd) : dirFd_(dirFd) {}
  ResultJournal(const ResultJournal&) = delete;
  ResultJournal& operator=(const ResultJournal&) = delete;
  /// Releases the lock.
  ~ResultJournal();

  /// When the directory has a journal: takes the lock and finishes the files of a journal that
  /// is complete but not applied. The number of files it rewrote (0: nothing pending, or no
  /// journal). Raises OutputFailure when the lock cannot be had or a file cannot be written.
  std::size_t finishInterruptedRun();

  /// Replaces the result files by the files of `results` (steps 1 to 3 above). Raises
  /// OutputFailure; its message says whether anything was replaced.
  void replaceResults(ResultSet& results);

 private:
  /// Opens (creating it when asked) and locks the journal; false when it does not exist and
  /// `create` is not set.
  bool acquire(bool create);
  std::size_t applyPending();
  void markApplied();

  int dirFd_;
  int fd_ = -1;
};

}  // namespace solbound
