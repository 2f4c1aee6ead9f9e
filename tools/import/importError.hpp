#pragma once
// The failures of the importer. Each message is complete (file, line or frequency, what is
// wrong) and is printed as it stands.

#include <stdexcept>

namespace solbound::importer {

/// Input that cannot be turned into reading files: a refused Touchstone file, a grid mismatch,
/// a value the layout cannot hold.
class ImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A command line that cannot be followed.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An output file that cannot be created or written.
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace solbound::importer
