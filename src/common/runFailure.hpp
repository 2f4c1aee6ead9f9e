#pragma once
// The two ways a run can stop early, and the one grammar of their messages. Both carry the one
// console line that says why; the run driver prints it after "solbound: " and ends with the
// matching exit status.
//
// Messages take one of three forms:
//   <file>[ line <n>]: expected <what>, found <what was there>   an input that is refused
//   <file>: cannot be read: <reason>                            an input that cannot be read
//   cannot <create|write|cut|close|read back> <file>: <reason>  a file that cannot be written
// Text taken from a file is shown with quoted(); a reason is the system's (strerror) or says
// what was wrong.

#include <stdexcept>
#include <string>
#include <string_view>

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

/// Shows text taken from a file in a message: in double quotes, cut after 24 characters (then
/// "..." follows), every byte outside printable ASCII and every quote or backslash as \xHH.
std::string quoted(std::string_view text);

/// "<fileName>: cannot be read: <reason>".
InputFailure unreadableInput(const char* fileName, std::string_view reason);

/// Raises the failure of an input file that cannot be read with `reason` (errno `error`): a
/// limit of the system (too many open files, no memory) is no fault of the input and stops the
/// run as an output failure; anything else is unreadable input.
[[noreturn]] void raiseUnreadableInput(const char* fileName, std::string_view reason, int error);

}  // namespace solbound
