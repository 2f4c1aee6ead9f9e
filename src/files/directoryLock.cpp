/*
 * Polls with non-blocking exclusive flocks until one succeeds or a wait budget shared by both
 * locks runs out; acquire opens the folder and locks it, and the destructor closes that
 * descriptor.
 */
#include "files/directoryLock.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "common/runFailure.hpp"
#include "files/fileCalls.hpp"

namespace solbound {
namespace {

constexpr long kPollMilliseconds = 20;

void sleepMilliseconds(long ms) {
  struct timespec pause {
    ms / 1000, (ms % 1000) * 1000000L
  };
  // nanosleep writes the time left back into pause, so after a signal the loop sleeps the rest
  // instead of starting again.
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

}  // namespace

DirectoryLock::~DirectoryLock() {
  if (folder_ >= 0) ::close(folder_);
}

void DirectoryLock::lockWithinWait(int fd, const char* what) {
  // waited_ is a member and is not reset here: if acquire used 2000 ms, alsoLock has 1000 ms left,
  // and with nothing left it still tries once.
  for (;; waited_ += kPollMilliseconds) {
    if (fileCalls::lockFile(fd, LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK && errno != EINTR) {
      throw OutputFailure(std::string("cannot lock ") + what + ": " + std::strerror(errno) +
                          "; nothing was replaced");
    }
    if (waited_ >= kWaitMilliseconds) throw OutputFailure("another run is using this directory");
    sleepMilliseconds(kPollMilliseconds);
  }
}

void DirectoryLock::acquire() {
  if (folder_ >= 0) return;
  folder_ = ::openat(directory_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) {
    throw OutputFailure(std::string("cannot lock the run directory: ") + std::strerror(errno) +
                        "; nothing was replaced");
  }
  lockWithinWait(folder_, "the run directory");
}

void DirectoryLock::alsoLock(int fd) {
  lockWithinWait(fd, ".solbound.jnl");
}

}  // namespace solbound
