#include "files/safeOpen.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/fileCalls.hpp"

namespace solbound {

const char* fileKind(mode_t type) {
  // The mask drops the permission bits, so a whole st_mode can be passed: a FIFO with mode 0644
  // still compares equal to S_IFIFO.
  switch (type & S_IFMT) {
    case S_IFDIR:
      return "a directory";
    case S_IFIFO:
      return "a FIFO";
    case S_IFCHR:
      return "a character device";
    case S_IFBLK:
      return "a block device";
    case S_IFSOCK:
      return "a socket";
    case S_IFLNK:
      return "a symbolic link";
    default:
      return "not a regular file";
  }
}

int openInputFile(int dirFd, const char* name, std::string& reason) {
  // Non-blocking, so that a FIFO without a writer does not hold the run in open().
  const int fd = ::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    reason = std::strerror(error);
    errno = error;
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    reason = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = S_ISDIR(info.st_mode)
                 ? std::strerror(EISDIR)
                 : std::string("it is ") + fileKind(info.st_mode) + ", not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

namespace {

/// What stands at `name` where an open failed with `error`.
ResultFileState diagnoseFailedOpen(int directory, const char* name, int error, bool creating) {
  using Problem = ResultFileState::Problem;
  ResultFileState state;
  struct stat info {};
  const bool found = ::fstatat(directory, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
  if (found && S_ISLNK(info.st_mode)) {
    state.problem = Problem::kSymbolicLink;
  } else if (found && !S_ISREG(info.st_mode)) {
    // EISDIR for a directory, ENXIO for a FIFO or socket without a reader, EEXIST for any of
    // them where the file was to be created.
    state.problem = Problem::kNotRegular;
    state.type = info.st_mode;
  } else {
    state.problem = Problem::kSystemError;
    state.error = error;
    state.creating = creating && !found;
  }
  return state;
}

/// The state of a file that exists, open on `fd`: refused unless a regular file of one link.
ResultFileState checkOpenedFile(int fd) {
  using Problem = ResultFileState::Problem;
  ResultFileState state;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    state.problem = Problem::kSystemError;
    state.error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    state.problem = Problem::kNotRegular;
    state.type = info.st_mode;
  } else if (info.st_nlink > 1) {
    state.problem = Problem::kOtherLinks;
    state.links = static_cast<unsigned long>(info.st_nlink);
  }
  if (state.problem != Problem::kNone) {
    ::close(fd);
    return state;
  }
  state.fd = fd;
  state.existed = true;
  state.size = info.st_size;
  state.allocated = static_cast<off_t>(info.st_blocks) * 512;
  return state;
}

}  // namespace

ResultFileState openResultFile(int directory, const char* name, ResultOpen how, bool alsoRead) {
  const int flags = (alsoRead ? O_RDWR : O_WRONLY) | O_NOFOLLOW | O_NONBLOCK;
  const int createFlags = flags | O_CREAT | O_EXCL;
  bool createTried = how == ResultOpen::kCreateFirst;
  int fd = createTried ? fileCalls::openFile(directory, name, createFlags) : -1;
  if (fd >= 0) {
    // Just made by this call: a regular file of one link, empty.
    ResultFileState state;
    state.fd = fd;
    state.created = true;
    return state;
  }
  if (!createTried || errno == EEXIST) fd = fileCalls::openFile(directory, name, flags);
  if (fd >= 0) return checkOpenedFile(fd);
  int error = errno;
  if (error == ENOENT) {
    // Missing (O_NOFOLLOW: a dangling link would have given ELOOP).
    if (how == ResultOpen::kExisting) return {};
    if (!createTried) {
      createTried = true;
      fd = fileCalls::openFile(directory, name, createFlags);
      if (fd >= 0) {
        ResultFileState state;
        state.fd = fd;
        state.created = true;
        return state;
      }
      error = errno;
    }
  }
  return diagnoseFailedOpen(directory, name, error, createTried);
}

std::string describeProblem(const char* name, const ResultFileState& state) {
  using Problem = ResultFileState::Problem;
  switch (state.problem) {
    case Problem::kSymbolicLink:
      return std::string(name) + " is a symbolic link (results are not written through links)";
    case Problem::kOtherLinks:
      return std::string(name) + " has " + std::to_string(state.links) +
             " hard links (results are not written through links)";
    case Problem::kNotRegular:
      return std::string(name) + " is " + fileKind(state.type) + ", not a regular file";
    case Problem::kSystemError:
      return std::string(state.creating ? "cannot create " : "cannot write ") + name + ": " +
             std::strerror(state.error);
    case Problem::kNone:
      break;
  }
  return std::string(name);
}

}  // namespace solbound
