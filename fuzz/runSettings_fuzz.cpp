// Fuzz target: INPUT.TXT read by readRunSettings from a scratch directory. The input is the
// file's contents.

#include <cstdint>
#include <string_view>

#include "common/runFailure.hpp"
#include "files/fileLayout.hpp"
#include "fuzzSupport.hpp"
#include "input/readRunSettings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  solbound::fuzz::writeFile(solbound::kSettingsFile,
                            std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    const solbound::RunSettings settings =
        solbound::readRunSettings(solbound::fuzz::Scratch::get().folder().fd());
    (void)settings;
  } catch (const solbound::InputFailure&) {
  }
  return 0;
}
