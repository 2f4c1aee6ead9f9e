/*
 * Turns an arc file into a table of rows or throws: the line count is checked first, then each
 * line goes through its own ColumnLine, which stops at the first column that breaks the layout.
 */
#include "plot/arcFile.hpp"

#include "plot/columnLine.hpp"
#include "plot/inputError.hpp"
#include "plot/textLines.hpp"

namespace solbound::plot {

ArcTable readArcFile(const std::filesystem::path& file) {
  const std::string name = displayName(file);
  const std::vector<std::string> lines = readLines(file);
  if (lines.size() != kTableRows) {
    throw InputError(
        name, std::to_string(lines.size()) + " lines, expected " + std::to_string(kTableRows));
  }
  ArcTable table;
  for (std::size_t row = 1; row <= kTableRows; ++row) {
    const ColumnLine line(name, static_cast<int>(row), lines[row - 1], 98);
    line.blank(1);
    for (const std::size_t column : {std::size_t{2}, std::size_t{6}, std::size_t{10}})
      line.blank(column);
    line.expectNumber(3, 5, static_cast<int>(row));
    ArcRow& arc = table[row - 1];
    arc.startVertex = line.integer(7, 9);
    arc.endVertex = line.integer(11, 13);
    Field* const reals[] = {&arc.centreRe, &arc.centreIm, &arc.radius, &arc.startAngle,
                            &arc.endAngle};
    // Each real takes 17 columns, one blank and 16 for the number: k = 0 has its blank in 14 and
    // its number in 15-30, k = 4 has 82 and 83-98, the end of the line.
    for (std::size_t k = 0; k < 5; ++k) {
      const std::size_t blankColumn = 14 + 17 * k;
      line.blank(blankColumn);
      *reals[k] = line.fixed(blankColumn + 1, blankColumn + 16, 7);
    }
  }
  return table;
}

}  // namespace solbound::plot
