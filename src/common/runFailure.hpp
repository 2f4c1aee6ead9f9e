#pragma once
// The two ways a run can stop early. Both carry the one console line that says why; the run
// driver prints it and ends with the matching exit status.

#include <stdexcept>
#include <string>

namespace solbound {

/// Input that cannot be read: a missing file, a file that ends too early, a value that is not
/// a number, a setting the program cannot honour. Raised before any result file is opened.
class InputFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A result file (or the scratch file) that cannot be created or written.
class OutputFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace solbound
