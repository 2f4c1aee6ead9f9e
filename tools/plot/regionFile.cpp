/*
 * Turns the fixed-column text of one region file into a RegionFile. The line count comes first: it
 * alone tells how many vertices the file has, and with that the place of the later lines. The
 * value, the vertices, the edge rows and the bounds are then read in file order, each line checked
 * for its own number, and the first one out of place ends the reading with an InputError.
 */
#include "plot/regionFile.hpp"

#include "plot/columnLine.hpp"
#include "plot/inputError.hpp"
#include "plot/textLines.hpp"

namespace solbound::plot {
namespace {

// One value line, 24 edge rows and 4 bound lines make 29, so a file of 33 lines has 4 vertices.
constexpr std::size_t kLinesBesideVertices = 1 + kTableRows + 4;

/// A line " I(2) F(16.7) F(16.7)" whose number must be `number`.
PlanePoint readPointLine(const std::string& name, int lineNumber, const std::string& text,
                         int number) {
  const ColumnLine line(name, lineNumber, text, 37);
  line.blank(1);
  line.expectNumber(2, 3, number);
  line.blank(4);
  line.blank(21);
  return {line.fixed(5, 20, 7), line.fixed(22, 37, 7)};
}

// A bound line has the layout of a point line, so the lower bound arrives as `re` and the upper as
// `im`.
BoundPair asBounds(const PlanePoint& point) {
  return {point.re, point.im};
}

void checkVertexNumber(const std::string& name, int lineNumber, const Field& vertex,
                       std::size_t vertexCount) {
  if (!vertex.isNumber()) return;  // a missing number leaves the region undefined, nothing more
  // 0 passes because unused rows hold it; a 0 beside a used vertex is left for the outline to
  // judge.
  if (vertex.value < 0 || vertex.value > static_cast<double>(vertexCount)) {
    throw InputError(name, "line " + std::to_string(lineNumber) + ": vertex " + vertex.text +
                               " is not among the " + std::to_string(vertexCount) +
                               " vertices of the file");
  }
}

}  // namespace

RegionFile readRegionFile(const std::filesystem::path& file) {
  const std::string name = displayName(file);
  const std::vector<std::string> lines = readLines(file);
  // Checked before the subtraction below, which would wrap round for a shorter file.
  if (lines.size() < kLinesBesideVertices ||
      lines.size() > kLinesBesideVertices + kMaxWidenedVertices) {
    throw InputError(name, std::to_string(lines.size()) + " lines, expected " +
                               std::to_string(kLinesBesideVertices) + " to " +
                               std::to_string(kLinesBesideVertices + kMaxWidenedVertices));
  }
  const std::size_t vertexCount = lines.size() - kLinesBesideVertices;

  RegionFile region;
  region.value = readPointLine(name, 1, lines[0], 0);
  for (std::size_t j = 1; j <= vertexCount; ++j) {
    region.vertices.push_back(
        readPointLine(name, static_cast<int>(j + 1), lines[j], static_cast<int>(j)));
  }
  for (std::size_t row = 1; row <= kTableRows; ++row) {
    const std::size_t index = vertexCount + row;
    const int lineNumber = static_cast<int>(index + 1);
    const ColumnLine line(name, lineNumber, lines[index], 13);
    line.blank(1);
    for (const std::size_t column : {std::size_t{2}, std::size_t{6}, std::size_t{10}})
      line.blank(column);
    line.expectNumber(3, 5, static_cast<int>(row));
    EdgeRow& edge = region.edges[row - 1];
    edge.firstVertex = line.integer(7, 9);
    edge.secondVertex = line.integer(11, 13);
    checkVertexNumber(name, lineNumber, edge.firstVertex, vertexCount);
    checkVertexNumber(name, lineNumber, edge.secondVertex, vertexCount);
  }
  // With 4 vertices the bounds start at lines[29], after the value, the vertices and 24 rows.
  const std::size_t boundsStart = vertexCount + 1 + kTableRows;
  BoundPair* const bounds[] = {&region.real, &region.imaginary, &region.magnitude, &region.phase};
  for (int k = 0; k < 4; ++k) {
    const std::size_t index = boundsStart + static_cast<std::size_t>(k);
    *bounds[k] = asBounds(readPointLine(name, static_cast<int>(index + 1), lines[index], k + 1));
  }
  return region;
}

}  // namespace solbound::plot
