#include "library/runInputs.hpp"

#include "input/runInput.hpp"
#include "library/internalConversions.hpp"

namespace solbound {

PublicRunInputs readPublicRunInputs() {
  const RunInput input = readRunInput();
  PublicRunInputs in;
  in.runSettings = input.settings;
  in.settings = api::fromRunSettings(input.settings);
  for (int i = 1; i <= input.settings.pointCount; ++i) {
    const PointReadings& r = input.readings[i];
    in.frequencies.push_back(input.frequencies[i]);
    in.readings.push_back({api::fromComplex(r.shortReading), api::fromComplex(r.openReading),
                           api::fromComplex(r.loadReading), api::fromComplex(r.deviceReading)});
    in.displayed.push_back(api::fromPointReadingValues(input.readingValues[i]));
    in.halfWidths.push_back(api::fromPointHalfWidths(input.halfWidths[i]));
  }
  return in;
}

}  // namespace solbound
