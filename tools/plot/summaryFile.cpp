/*
 * Cuts each line of a summary file into its frequency and six values by fixed column positions,
 * keeping the order of the lines.
 */
#include "plot/summaryFile.hpp"

#include "plot/columnLine.hpp"
#include "plot/textLines.hpp"

namespace solbound::plot {

std::vector<SummaryLine> readSummaryFile(const std::filesystem::path& file) {
  const std::vector<std::string> lines = readLines(file);
  std::vector<SummaryLine> result;
  result.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ColumnLine line(displayName(file), static_cast<int>(i + 1), lines[i], 110);
    SummaryLine summary;
    line.blank(1);
    summary.frequency = line.fixed(2, 8, 2);
    for (std::size_t k = 0; k < summary.values.size(); ++k) {
      // Each value takes 17 columns: k = 0 has its blank at 9 and digits in 10 to 25, k = 5 ends
      // at 110.
      const std::size_t first = 9 + 17 * k;  // the blank before the field
      line.blank(first);
      summary.values[k] = line.fixed(first + 1, first + 16, 7);
    }
    result.push_back(std::move(summary));
  }
  return result;
}

}  // namespace solbound::plot
