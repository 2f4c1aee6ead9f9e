#pragma once
// The lock of a run folder: an exclusive flock on the folder itself, held from a run's first
// look at its journal to its end, so that deleting or renaming the journal (or any other file)
// cannot let a second run in. The journal is locked as well once it is open, for runs of
// earlier versions of the program, which locked only that file. A second run waits a few
// seconds for the first, then stops.

namespace solbound {

class DirectoryLock {
 public:
  /// How long a run waits for another run's lock before it stops.
  static constexpr long kWaitMilliseconds = 3000;

  /// The lock of `directory` (a descriptor of the folder, or AT_FDCWD), not yet taken.
  explicit DirectoryLock(int directory) : directory_(directory) {}
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  /// Releases whatever was locked.
  ~DirectoryLock();

  /// Takes the folder's lock. Raises OutputFailure ("another run is using this directory"
  /// after the wait).
  void acquire();
  /// Locks the journal open on `fd` too, within what is left of the same wait.
  void alsoLock(int fd);

 private:
  void lockWithinWait(int fd, const char* what);

  int directory_;
  int folder_ = -1;  // the folder, open for its lock
  long waited_ = 0;  // milliseconds waited so far
};

}  // namespace solbound
