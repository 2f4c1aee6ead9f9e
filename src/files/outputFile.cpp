/*
 * Collects bytes in a buffer and passes them to the system when it is full or the file is closed.
 * The calls go open(), write() as often as needed, close(); written_ counts what has reached the
 * system and gives close() the length to cut to. A failed open, write, cut or close ends in
 * fail(), which releases a descriptor still held before throwing.
 */
#include "files/outputFile.hpp"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/runFailure.hpp"

namespace solbound {

// Does not flush: bytes still buffered are lost unless close() was called.
OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

void OutputFile::open(const char* fileName, Mode mode) {
  std::strncpy(name_.data(), fileName, name_.size() - 1);
  name_.back() = '\0';
  mode_ = mode;
  used_ = 0;
  written_ = 0;
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::kReplace ? O_TRUNC : 0);
  fd_ = ::open(fileName, flags, 0666);
  if (fd_ < 0) fail("create", errno);
  // Only a file rewritten from its start is cut at close, and only a regular file can be.
  regularFile_ = false;
  if (mode == Mode::kRewriteFromStart) {
    struct stat info {};
    regularFile_ = ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
  }
}

void OutputFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == buffer_.size()) flush();
    const std::size_t n = std::min(bytes.size(), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
  }
}

void OutputFile::flush() {
  std::size_t done = 0;
  while (done < used_) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, used_ - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("write", errno);
    }
    done += static_cast<std::size_t>(n);
  }
  written_ += used_;
  used_ = 0;
}

void OutputFile::close() {
  if (fd_ < 0) return;
  // Must come before the cut, since it adds the last bytes to written_: 112 bytes over an old file
  // of 500 leave 112.
  flush();
  if (mode_ == Mode::kRewriteFromStart && written_ > 0 && regularFile_ &&
      ::ftruncate(fd_, static_cast<off_t>(written_)) != 0) {
    fail("cut", errno);
  }
  // Forgotten first, so that fail() does not close the same descriptor twice.
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) fail("close", errno);
}

void OutputFile::fail(const char* doing, int error) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  throw OutputFailure(std::string("cannot ") + doing + " " + name_.data() + ": " +
                      std::strerror(error));
}

}  // namespace solbound
