#pragma once
// The region file of one frequency point ("<label>R.TXT"): the result value, the vertices of
// the widened region polygon, the edge table and the eight bounds.

#include <array>
#include <filesystem>
#include <vector>

#include "plot/fixedField.hpp"

namespace solbound::plot {

/// Rows of the edge table and of the corner-arc table.
inline constexpr std::size_t kTableRows = 24;
/// Most vertices a widened region polygon has.
inline constexpr std::size_t kMaxWidenedVertices = 48;

struct PlanePoint {
  Field re;
  Field im;
};

/// One straight edge of the widened region: the numbers of its two vertices (1..K); a row with
/// both numbers 0 is unused.
struct EdgeRow {
  Field firstVertex;
  Field secondVertex;
};

struct BoundPair {
  Field lower;
  Field upper;
};

struct RegionFile {
  PlanePoint value;
  std::vector<PlanePoint> vertices;  // vertex j at index j - 1
  std::array<EdgeRow, kTableRows> edges;
  BoundPair real;
  BoundPair imaginary;
  BoundPair magnitude;
  BoundPair phase;  // radians
};

/// Reads a region file of K + 29 lines (K = 0..48 found from the line count). Throws InputError
/// naming the file when it is missing, a line breaks the layout or a row number is out of place,
/// or an edge names a vertex that the file does not have.
RegionFile readRegionFile(const std::filesystem::path& file);

}  // namespace solbound::plot
