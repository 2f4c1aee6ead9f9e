#include "library/runInputs.hpp"

#include <memory>
#include <string>

#include "driver/deriveResolutionHalfWidths.hpp"
#include "driver/readReadingFile.hpp"
#include "driver/readRunSettings.hpp"
#include "driver/runFailure.hpp"
#include "library/internalConversions.hpp"

namespace solbound {

PublicRunInputs readPublicRunInputs() {
  PublicRunInputs in;
  in.runSettings = readRunSettings();
  const RunSettings& s = in.runSettings;
  if (s.resultMode != 0 && s.resultMode != 1) {
    throw InputFailure("INPUT.TXT: the result mode " + std::to_string(s.resultMode) +
                       " is neither 0 nor 1; a run ends without results");
  }
  const int n = s.pointCount;
  if (n > kMaxFrequencyPoints) {
    throw InputFailure("INPUT.TXT: expected at most " + std::to_string(kMaxFrequencyPoints) +
                       " frequency points, found " + std::to_string(n));
  }
  // The run's fixed-size arrays, on the heap here.
  auto readings = std::make_unique<ReadingArray[]>(4);  // short, open, load, device
  auto arrays = std::make_unique<PointArray[]>(9);      // 8 half-widths, the frequencies
  readReadingFile("SH.SC", n, readings[0], nullptr);
  readReadingFile("OP.OC", n, readings[1], nullptr);
  readReadingFile("LD.LD", n, readings[2], nullptr);
  readReadingFile("ME.ME", n, readings[3], &arrays[8]);
  PointArray* h = arrays.get();
  deriveResolutionHalfWidths(n, s.resolutionFactor, h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7]);
  in.settings = api::fromRunSettings(s);
  for (int i = 1; i <= n; ++i) {
    in.frequencies.push_back(arrays[8][i]);
    in.readings.push_back({api::fromComplex(readings[0][i]), api::fromComplex(readings[1][i]),
                           api::fromComplex(readings[2][i]), api::fromComplex(readings[3][i])});
    in.halfWidths.push_back(api::fromPointHalfWidths(
        {h[0][i], h[1][i], h[2][i], h[3][i], h[4][i], h[5][i], h[6][i], h[7][i]}));
  }
  return in;
}

}  // namespace solbound
