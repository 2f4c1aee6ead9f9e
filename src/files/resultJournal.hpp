#pragma once
// The journal of the run directory, .solbound.jnl: how a run replaces its result files so that a
// kill at any moment, a full disk or a refused write never leaves a cut, spliced or mixed set of
// files, while every file that exists is still rewritten in place (no freeing of the blocks that
// hold the earlier results, which is what makes a run slow on a disk).
//
//   1. Every file's new bytes are written into the journal in one piece, marked "writing".
//   2. Every result file is checked (regular, no link, writable); the missing ones are created
//      under their own names, and every file is given the blocks of its new size. A failure
//      here removes what was created, gives every block back and leaves each earlier file as
//      it was: "nothing was replaced".
//   3. The journal is marked complete and forced to disk. From here no step needs a new block
//      or a new inode.
//   4. Each result file is rewritten in place from its start and cut after its new end.
//   5. The journal is marked applied; it stays and is rewritten in place by the next run.
// A run that finds a journal marked complete but not applied (a run killed in step 4) applies
// it again before anything else; one marked "writing" (a run killed in step 2) has the files
// that run created removed, that is the files it names that are still empty or zeros alone. A
// journal whose size or checksum does not hold is ignored (a run killed in step 1, which has
// created nothing). A journal that names anything but the files a run writes is foreign: it is
// reported and left as it is, and nothing is written.
//
// The run folder is locked (`DirectoryLock`) from a run's first look at the journal to its end.

#include <cstddef>
#include <span>

#include <fcntl.h>
#include <sys/types.h>

#include "files/directoryLock.hpp"
#include "files/resultSet.hpp"

namespace solbound {

class ResultJournal {
 public:
  static constexpr const char* kFileName = ".solbound.jnl";

  /// The journal of the run folder `directory` (a descriptor of it, or AT_FDCWD).
  explicit ResultJournal(int directory) : directory_(directory), lock_(directory) {}
  ResultJournal(const ResultJournal&) = delete;
  ResultJournal& operator=(const ResultJournal&) = delete;
  /// Releases the lock.
  ~ResultJournal();

  /// When the directory has a journal: takes the lock and finishes the files of a journal that
  /// is complete but not applied, or removes the files a run stopped before completing it had
  /// created. The number of files it rewrote (0: nothing pending, or no journal). Raises
  /// OutputFailure when the lock cannot be had, the journal is foreign or a file cannot be
  /// written.
  std::size_t finishInterruptedRun();

  /// Files of a run stopped before its journal was complete that finishInterruptedRun removed.
  std::size_t removedFiles() const { return removed_; }

  /// Replaces the result files by the files of `results` (steps 1 to 5 above). Raises
  /// OutputFailure; its message says whether anything was replaced.
  void replaceResults(ResultSet& results);

 private:
  /// Locks the folder, then opens (creating it when asked) and locks the journal; false when it
  /// does not exist and `create` is not set.
  bool acquire(bool create);
  std::size_t applyPending();
  /// Writes the image over the journal, cut after it; the journal's size before.
  off_t writeImage(std::span<const char> image);
  /// After a failure before the journal was complete: the journal removed when this run made
  /// it, else no longer a journal, cut back to its earlier size.
  void abandonImage();
  void markApplied();

  int directory_;
  DirectoryLock lock_;
  int fd_ = -1;
  bool createdJournal_ = false;  // this run made the journal: a refused run removes it
  off_t writtenOver_ = -1;       // the journal's size before the image was written over it
  std::size_t removed_ = 0;
};

}  // namespace solbound
