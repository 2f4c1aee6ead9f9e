/*
 * Walks the text of one reading file record by record and keeps each point in two forms: the
 * complex reading worked out from single-precision dB and degrees, and the two decimals as read.
 * The frequency test sits inside the loop, so a bad frequency is reported with the line the reader
 * has just reached.
 */
#include "input/readReadingFile.hpp"

#include <array>
#include <string>

#include "common/runFailure.hpp"
#include "files/freeFormatReader.hpp"
#include "files/pointLabel.hpp"
#include "input/readingToComplex.hpp"

namespace solbound {

ReadingFile readReadingFile(const char* fileName, std::string_view text, int pointCount,
                            FrequencyUse use) {
  FreeFormatReader reader(fileName, text);
  ReadingFile file;
  std::array<float, 3> values{};
  std::array<double, 3> decimals{};
  // The loop does not check pointCount against the arrays' capacity, so the caller must do so
  // first.
  for (int i = 1; i <= pointCount; ++i) {
    reader.readReals(values, decimals, "the frequency, dB and degree values", i);
    if (use == FrequencyUse::kNamesFiles && !isLabelFrequency(values[0])) {
      throw InputFailure(std::string(fileName) + " line " + std::to_string(reader.lineNumber()) +
                         ": expected a frequency that can name the point's files (finite, "
                         "integer part within -2147483648..2147483647) for point " +
                         std::to_string(i));
    }
    file.frequencies[i] = values[0];
    file.readings[i] = readingToComplex(values[1], values[2]);
    file.values[i] = {decimals[1], decimals[2]};
  }
  return file;
}

}  // namespace solbound
