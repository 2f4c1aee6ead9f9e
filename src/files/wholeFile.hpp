#pragma once
// Whole-file reading for the input files.

#include <cstddef>
#include <string>

#include <fcntl.h>  // AT_FDCWD

namespace solbound {

/// Largest input file read: a reading file of the most points allowed takes a few tens of
/// kilobytes, and a source that never ends (a link to a device, a pipe) must not take all memory.
inline constexpr std::size_t kMaxInputFileBytes = std::size_t{64} << 20;

/// Reads the whole file `fileName` of the directory `dirFd` (AT_FDCWD: the working directory)
/// into `text` with one allocation. False, with `reason` set, when the file
/// cannot be opened or read, is not a regular file (a directory, a FIFO, a device: refused
/// without waiting on it), or holds more than kMaxInputFileBytes or more than memory allows;
/// errno then holds the error `reason` names.
bool readWholeFile(int dirFd, const char* fileName, std::string& text, std::string& reason);

}  // namespace solbound
