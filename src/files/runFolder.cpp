#include "files/runFolder.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/runFailure.hpp"

namespace solbound {

RunFolder::RunFolder(const std::string& path) : path_(path) {
  // O_PATH needs no read permission on the folder; the look-up of "." then asks for the search
  // permission every file of the run needs, so a folder that cannot be entered is refused here.
  fd_ = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat info {};
  int error = fd_ < 0 ? errno : 0;
  if (error == 0 && ::fstatat(fd_, ".", &info, 0) != 0) error = errno;
  if (error != 0) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    throw InputFailure("cannot enter the run folder '" + path + "': " + std::strerror(error));
  }
}

RunFolder::~RunFolder() {
  if (fd_ >= 0) ::close(fd_);
}

RunFolder::RunFolder(RunFolder&& other) noexcept : path_(std::move(other.path_)), fd_(other.fd_) {
  other.fd_ = -1;
}

}  // namespace solbound
