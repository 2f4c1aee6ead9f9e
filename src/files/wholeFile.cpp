#include "files/wholeFile.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include <sys/stat.h>
#include <unistd.h>

#include "files/safeOpen.hpp"

namespace solbound {

bool readWholeFile(int dirFd, const char* fileName, std::string& text, std::string& reason) {
  const int fd = openInputFile(dirFd, fileName, reason);
  if (fd < 0) return false;
  struct stat info {};
  int error = ::fstat(fd, &info) == 0 ? 0 : errno;
  if (error == 0 && static_cast<std::uintmax_t>(info.st_size) > kMaxInputFileBytes) error = EFBIG;
  try {
    // One allocation for a regular file, whatever its size.
    if (error == 0 && info.st_size > 0) text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[8192];
    while (error == 0) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0) {
        if (errno != EINTR) error = errno;
        continue;
      }
      if (got == 0) break;
      // A file that grows while it is read stops at the limit as well.
      if (text.size() + static_cast<std::size_t>(got) > kMaxInputFileBytes) {
        error = EFBIG;
      } else {
        text.append(buffer, static_cast<std::size_t>(got));
      }
    }
  } catch (const std::bad_alloc&) {
    error = ENOMEM;
  }
  ::close(fd);
  if (error != 0) {
    text = std::string();
    reason = std::strerror(error);
    errno = error;  // for the caller to tell a limit of the system from a fault of the file
  }
  return error == 0;
}

}  // namespace solbound
