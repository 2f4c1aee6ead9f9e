/*
 * Recovers the frequencies of points from the device file and turns them into file labels.
 * readDeviceFrequencies keeps each frequency as text, frequencyValue converts such a text to a
 * float, and labelOfFrequency makes the label from the float. Unusable input gives nothing at each
 * of these steps, so the caller tests each result before going on.
 */
#include "plot/deviceFrequencies.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

#include "files/pointLabel.hpp"
#include "plot/inputError.hpp"
#include "plot/textLines.hpp"

namespace solbound::plot {
namespace {

bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',';
}

std::vector<std::string> valuesOf(const std::string& line) {
  std::vector<std::string> values;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isSeparator(line[i])) ++i;
    // A run of separators counts as one, so "1,,2" gives two values; separators at the end of a
    // line add no empty value.
    if (i > start) values.push_back(line.substr(start, i - start));
  }
  return values;
}

}  // namespace

std::optional<std::vector<std::string>> readDeviceFrequencies(const std::filesystem::path& file,
                                                              std::size_t count) {
  std::vector<std::string> lines;
  try {
    lines = readLines(file);
  } catch (const InputError&) {
    return std::nullopt;
  }
  std::vector<std::string> frequencies;
  std::size_t next = 0;
  while (frequencies.size() < count) {
    std::size_t taken = 0;
    std::string frequency;
    // The lines "100 0.5" and "-45 7" make one point with frequency 100: the third value ends the
    // point, the 7 is dropped, and the next point starts on the following line.
    while (taken < 3) {  // frequency, dB, degrees
      if (next == lines.size()) return std::nullopt;
      for (const std::string& value : valuesOf(lines[next])) {
        if (taken == 0) frequency = value;
        if (++taken == 3) break;
      }
      ++next;
    }
    frequencies.push_back(frequency);
  }
  return frequencies;
}

std::optional<float> frequencyValue(const std::string& text) {
  std::string_view digits = text;
  // from_chars accepts a minus but no plus, so the plus is taken off here.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  float value = 0.0F;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole text must be used up, so "12x" gives nothing; the last test turns away "inf" and
  // "nan", which from_chars accepts.
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> labelOfFrequency(float frequency) {
  // The run's own naming rule, so that the report finds exactly the files the run wrote.
  if (!isLabelFrequency(frequency)) return std::nullopt;
  return std::string(PointLabel(frequency).text());
}

}  // namespace solbound::plot
