#pragma once
// The frequencies as the run read them from the device reading file ME.ME, for points whose
// summary field cannot show the frequency (a row of asterisks from 10000 up). The run reads
// three values per point in free format: each read starts on a new line, takes its values
// across lines if one ends early (blank lines passed over), and ignores what is left of its
// last line; values are separated by blanks, tabs or a comma.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace solbound::plot {

/// The texts of the first value (the frequency) of the first `count` points of `file`, or
/// nothing when the file is missing or ends before the last of them.
std::optional<std::vector<std::string>> readDeviceFrequencies(const std::filesystem::path& file,
                                                              std::size_t count);

/// The frequency a value text stands for, rounded to single precision as the run keeps it;
/// nothing when the text is not a real number.
std::optional<float> frequencyValue(const std::string& text);

/// The label of a point's files: the integer part of the frequency, truncated toward zero,
/// without padding ("12345", "-5"); nothing when it is not finite or does not fit 32 bits.
std::optional<std::string> labelOfFrequency(float frequency);

}  // namespace solbound::plot
