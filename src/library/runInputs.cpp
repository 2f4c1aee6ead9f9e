/*
 * Reads a run folder once through the program's reader, then converts settings and points to the
 * public types.
 */
#include "library/runInputs.hpp"

#include "input/runInput.hpp"
#include "library/internalConversions.hpp"

namespace solbound {

PublicRunInputs readPublicRunInputs(const RunFolder& folder) {
  const RunInput input = readRunInput(folder);
  PublicRunInputs in;
  in.runSettings = input.settings;
  // A folder holds no options: the caller chooses them.
  in.settings = api::fromRunSettings(input.settings, EvaluationOptions{});
  // The input counts points from 1, the vectors from 0: point 1 lands at index 0 in all four,
  // which stay parallel.
  for (int i = 1; i <= input.settings.pointCount; ++i) {
    in.frequencies.push_back(input.frequencies[i]);
    in.readings.push_back(api::fromPointReadings(input.readings[i]));
    in.displayed.push_back(api::fromPointReadingValues(input.readingValues[i]));
    in.halfWidths.push_back(api::fromPointHalfWidths(input.halfWidths[i]));
  }
  return in;
}

}  // namespace solbound
