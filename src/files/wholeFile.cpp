#include "files/wholeFile.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <new>

#include <sys/stat.h>

namespace solbound {

bool readWholeFile(const char* fileName, std::string& text) {
  std::FILE* file = std::fopen(fileName, "rb");
  if (file == nullptr) return false;
  struct stat info {};
  const bool known = ::fstat(::fileno(file), &info) == 0;
  int error = 0;
  if (known && S_ISDIR(info.st_mode)) error = EISDIR;
  if (known && info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > kMaxInputFileBytes) {
    error = EFBIG;
  }
  try {
    // One allocation for a regular file, whatever its size.
    if (error == 0 && info.st_size > 0) text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[8192];
    std::size_t got = 0;
    while (error == 0 && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
      // A source that does not end (a device, a pipe) stops at the limit as well.
      if (text.size() + got > kMaxInputFileBytes)
        error = EFBIG;
      else
        text.append(buffer, got);
    }
  } catch (const std::bad_alloc&) {
    error = ENOMEM;
  }
  if (error == 0 && std::ferror(file) != 0) error = EIO;
  std::fclose(file);
  if (error != 0) {
    text = std::string();
    errno = error;
  }
  return error == 0;
}

}  // namespace solbound
