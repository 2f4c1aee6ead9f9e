#pragma once
// The one failure of reading a run: a file that is missing or does not have the layout the
// run writes. It names the file so that the console line can say which one.

#include <stdexcept>
#include <string>
#include <utility>

namespace solbound::plot {

class InputError : public std::runtime_error {
 public:
  /// `file` as it should appear on the console; `reason` says what is wrong with it.
  InputError(std::string file, const std::string& reason)
      : std::runtime_error(file + ": " + reason), file_(std::move(file)) {}

  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

}  // namespace solbound::plot
