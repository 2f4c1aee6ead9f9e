// Fuzz target: a reading file read as numbers (readReadingFile) and as text in fixed columns
// (deriveResolutionHalfWidths), from the same text.
//
// The last bytes of the input choose the number of points (mostly 0 to 5, sometimes up to the
// limit of 500) and the resolution factor (ordinary, zero, huge, infinite, negative); the rest is
// the text of all four reading files. Besides crashes and sanitizer reports it checks that every
// frequency kept can name a file, that a factor of 0 gives only zero half-widths, and that a
// positive factor gives only positive ones.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>
#include <string>

#include "common/runFailure.hpp"
#include "files/fileLayout.hpp"
#include "files/pointLabel.hpp"
#include "fuzzSupport.hpp"
#include "input/deriveResolutionHalfWidths.hpp"
#include "input/readReadingFile.hpp"

namespace {

constexpr float kFactors[] = {
    1.0F, 0.0F, 5.0e-5F, 1.0e30F, 3.4e38F, -1.0F, std::numeric_limits<float>::infinity()};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const auto countChoice = in.ConsumeIntegral<std::uint8_t>();
  const int pointCount =
      countChoice < 200 ? countChoice % 6 : in.ConsumeIntegralInRange<int>(-2, 500);
  const float factor = in.PickValueInArray(kFactors);
  const std::string text = in.ConsumeRemainingBytesAsString();

  static solbound::ReadingFile file;
  static solbound::HalfWidthArray halfWidths;
  try {
    using solbound::FrequencyUse;
    (void)solbound::readReadingFile(solbound::kShortReadingFile, text, pointCount,
                                    FrequencyUse::kCompared);
    file = solbound::readReadingFile(solbound::kDeviceReadingFile, text, pointCount,
                                     FrequencyUse::kNamesFiles);
    for (int i = 1; i <= pointCount; ++i) {
      if (!solbound::isLabelFrequency(file.frequencies[i])) {
        solbound::fuzz::violated("every frequency kept can name the point's files");
      }
    }
  } catch (const solbound::InputFailure&) {
  }
  try {
    halfWidths = solbound::deriveResolutionHalfWidths({text, text, text, text}, pointCount, factor)
                     .halfWidths;
    for (int i = 1; i <= pointCount; ++i) {
      for (const float* value : halfWidths[i].members()) {
        if (factor == 0.0F && *value != 0.0F) {
          solbound::fuzz::violated("a resolution factor of 0 gives zero half-widths");
        }
        if (factor > 0.0F && !(*value > 0.0F)) {
          solbound::fuzz::violated("a positive resolution factor gives positive half-widths");
        }
      }
    }
  } catch (const solbound::InputFailure&) {
  }
  return 0;
}
