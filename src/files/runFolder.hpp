#pragma once
// The run folder, held open by a directory descriptor. Every file of a run, inputs, result
// files, the journal and its lock, is opened relative to it, so a run never depends on (or
// changes) the process's working directory: runs of several folders can go on side by side in
// one process, and a library host keeps its own working directory.

#include <string>

namespace solbound {

class RunFolder {
 public:
  /// The folder `path`; "." is the working directory at the time of the call. Raises
  /// InputFailure "cannot enter the run folder 'PATH': REASON" when it is missing, not a
  /// directory or cannot be searched.
  explicit RunFolder(const std::string& path = ".");
  ~RunFolder();
  RunFolder(RunFolder&& other) noexcept;
  RunFolder& operator=(RunFolder&&) = delete;
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  /// The directory descriptor the files of the run are opened relative to.
  int fd() const { return fd_; }
  /// The path it was opened by, for messages.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace solbound
