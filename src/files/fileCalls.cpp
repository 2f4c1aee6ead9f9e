/*
 * Wraps system calls so that each first passes through injectedFailure, which counts it and may
 * fail it. Failures look like those of the system calls, -1 with errno set. The counter and the
 * armed failure are thread-local, so a test must arm and run on the same thread.
 */
#include "files/fileCalls.hpp"

#include <cerrno>
#include <cstddef>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace solbound::fileCalls {
namespace {

thread_local long failAt = 0;  // the call number that fails; 0: none
thread_local int failError = 0;
thread_local long calls = 0;

/// Counts a call; true when it is the one that must fail (errno is then set).
bool injectedFailure() {
  ++calls;
  if (failAt == 0 || calls != failAt) return false;
  // Disarmed before it reports, so one arming fails one call and later calls go through.
  failAt = 0;
  errno = failError;
  return true;
}

}  // namespace

void failWriteCallAfter(long n, int error) {
  // Counted from the calls already made: with calls at 7, n = 3 sets failAt to 10, and the third
  // call from here fails.
  failAt = n > 0 ? calls + n : 0;
  failError = error;
}

long countedCalls() {
  return calls;
}

int openFile(int directory, const char* name, int flags, mode_t mode) {
  if (injectedFailure()) return -1;
  int fd = -1;
  do {
    fd = ::openat(directory, name, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int writeAllAt(int fd, const void* data, std::size_t size, off_t offset) {
  if (injectedFailure()) return -1;
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, bytes, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    // A zero return sets no errno and could loop forever, so it is reported as EIO.
    if (n == 0) {
      errno = EIO;
      return -1;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return 0;
}

int truncateFile(int fd, off_t size) {
  if (injectedFailure()) return -1;
  return ::ftruncate(fd, size);
}

int syncData(int fd) {
  if (injectedFailure()) return -1;
  return ::fdatasync(fd);
}

int reserveSpace(int fd, int mode, off_t offset, off_t length) {
  if (injectedFailure()) return -1;
  return ::fallocate(fd, mode, offset, length);
}

int lockFile(int fd, int operation) {
  if (injectedFailure()) return -1;
  return ::flock(fd, operation);
}

int closeFile(int fd) {
  // The descriptor is closed even when the failure is injected, so it does not leak; errno is
  // saved because close may overwrite it.
  if (injectedFailure()) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return ::close(fd);
}

}  // namespace solbound::fileCalls
