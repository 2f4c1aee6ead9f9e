#pragma once
// A result file written sequentially from its start through a fixed buffer (nothing is
// allocated). Every failure to create, write or close it raises OutputFailure naming the file
// and the system's reason, so that no lost result passes as success.

#include <array>
#include <cstddef>
#include <string_view>

namespace solbound {

class OutputFile {
 public:
  enum class Mode {
    /// The file is emptied when opened; for files that always receive lines.
    kReplace,
    /// Opening changes nothing; at close the file is cut after the last byte written, if any
    /// byte was written. A file that receives no line keeps its old contents.
    kRewriteFromStart,
  };

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  /// Creates the file if missing and positions it at its start.
  void open(const char* fileName, Mode mode);
  void write(std::string_view bytes);
  /// Writes out the buffer, cuts the file (kRewriteFromStart) and closes it.
  void close();

 private:
  void flush();
  [[noreturn]] void fail(const char* doing, int error);

  int fd_ = -1;
  Mode mode_ = Mode::kReplace;
  bool regularFile_ = false;
  std::size_t used_ = 0;
  std::size_t written_ = 0;
  std::array<char, 32> name_{};
  // Left uninitialised: only bytes[0, used_) are ever read, and a result file of every point
  // would otherwise clear 8 KiB it does not use.
  std::array<char, 8192> buffer_;
};

}  // namespace solbound
