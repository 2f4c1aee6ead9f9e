// What a test executable may inherit from whatever started it, put back before any test runs:
// a SIGCHLD that is ignored has the system reap the children the tests start (the program under
// test, a shell), so that waiting for one fails and its exit status is lost. A test runner that
// resets the signals of what it starts hides this; a test executable started by hand or by a
// script does not.

#include <csignal>

namespace {

const bool kChildSignalsDelivered = [] {
  std::signal(SIGCHLD, SIG_DFL);
  return true;
}();

}  // namespace
