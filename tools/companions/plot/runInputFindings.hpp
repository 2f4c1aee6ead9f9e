#pragma once
// What the run's inputs say beside its results, as the run itself warns of it: standards' files
// off ME.ME's frequency grid, per-point files of an earlier run left in the folder, and the
// fewest mantissa decimals of the readings (a resolution factor finer than half a unit of
// their last decimal does not cover their rounding).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solbound::plot {

struct InputFindings {
  /// Per point of the run: the standards' files whose frequency differs from ME.ME's by more
  /// than 1 ppm there ("SH.SC, LD.LD"), or empty.
  std::vector<std::string> offGrid;
  /// The per-point files in the folder that no frequency of ME.ME names.
  std::vector<std::string> earlierFiles;
  /// The fewest mantissa decimals of the dB and degree values of the four reading files.
  std::optional<int> fewestDecimals;
};

/// The findings for the run in `dir` of `pointCount` points, whose ME.ME frequencies are
/// `deviceFrequencies` (as readDeviceFrequencies gives them); each part empty where its files
/// are not there or cannot be read (the report then says nothing of it).
InputFindings readInputFindings(const std::filesystem::path& dir,
                                const std::optional<std::vector<float>>& deviceFrequencies,
                                std::size_t pointCount);

/// The mantissa decimals of a value in E notation ("-1.234E+2" gives 3, "5E-1" 0); nothing
/// for a value in another form.
std::optional<int> mantissaDecimals(std::string_view value);

}  // namespace solbound::plot
