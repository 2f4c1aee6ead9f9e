/*
 * Reads one triple of numbers per point, in file order, and stores the converted dB and degree
 * pair under the point's 1-based number. A failure partway throws and leaves the earlier points
 * already stored.
 */
#include "driver/readReadingFile.hpp"

#include <array>

#include <string>

#include "driver/freeFormatReader.hpp"
#include "driver/pointLabel.hpp"
#include "driver/readingToComplex.hpp"
#include "driver/runFailure.hpp"

namespace solbound {

void readReadingFile(const char* fileName, int pointCount, ReadingArray& readings,
                     PointArray* frequencies, FrequencyUse use) {
  FreeFormatReader reader(fileName);
  std::array<float, 3> values{};
  for (int i = 1; i <= pointCount; ++i) {
    reader.readReals(values, "the frequency, dB and degree values", i);
    // A null array skips the label check as well, whatever `use` says.
    if (frequencies != nullptr) {
      if (use == FrequencyUse::kNamesFiles && !isLabelFrequency(values[0])) {
        throw InputFailure(std::string(fileName) + " line " + std::to_string(reader.lineNumber()) +
                           ": expected a frequency that can name the point's files (finite, "
                           "integer part within -2147483648..2147483647) for point " +
                           std::to_string(i));
      }
      (*frequencies)[i] = values[0];
    }
    // Reached only once the point's frequency has passed, so a rejected point leaves its reading
    // untouched.
    readings[i] = readingToComplex(values[1], values[2]);
  }
}

}  // namespace solbound
