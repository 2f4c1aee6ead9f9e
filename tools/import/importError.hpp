#pragma once
// The one failure of the importer and the example generator: input that cannot be turned into
// reading files. The message is complete (file, line or frequency, what is wrong) and is printed
// as it stands.

#include <stdexcept>

namespace solbound::importer {

class ImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace solbound::importer
