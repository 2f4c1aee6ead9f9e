#pragma once
// The system calls through which the result files, the journal and the lock are written, each
// with one injectable failure for the fault tests: after failWriteCallAfter(n, error) the n-th
// following call fails with `error` (and does nothing), as a full disk or a refused write would.
// Reads and closes of descriptors opened only for reading are not counted. The count and the
// injected failure are the calling thread's own: runs on other threads are never hit by them.

#include <cstddef>

#include <sys/types.h>

namespace solbound::fileCalls {

/// Makes the n-th next counted call fail with `error` (n >= 1); n = 0 switches it off.
void failWriteCallAfter(long n, int error);
/// Number of counted calls made since the program started (for the tests to size their sweeps).
long countedCalls();

/// openat(2) in `directory` (AT_FDCWD: the working directory).
int openFile(int directory, const char* name, int flags, mode_t mode = 0666);
/// Writes all of `size` bytes at `offset`, retrying short writes and interruptions; -1 with
/// errno set on failure.
int writeAllAt(int fd, const void* data, std::size_t size, off_t offset);
int truncateFile(int fd, off_t size);
int syncData(int fd);
int reserveSpace(int fd, int mode, off_t offset, off_t length);
int lockFile(int fd, int operation);
int closeFile(int fd);

}  // namespace solbound::fileCalls
