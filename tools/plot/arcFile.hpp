#pragma once
// The arc file of one frequency point ("<label>A.TXT"): the corner-arc table. The arc of a row
// is centre + radius * (cos phi, sin phi) for phi running counter-clockwise from startAngle to
// endAngle (radians).

#include <array>
#include <filesystem>

#include "plot/fixedField.hpp"
#include "plot/regionFile.hpp"

namespace solbound::plot {

struct ArcRow {
  Field startVertex;  // vertex of the widened polygon where the arc meets the incoming edge
  Field endVertex;    // vertex where it meets the outgoing edge; both 0 in an unused row
  Field centreRe;
  Field centreIm;
  Field radius;
  Field startAngle;
  Field endAngle;
};

using ArcTable = std::array<ArcRow, kTableRows>;

/// Reads the 24 rows of an arc file (98 columns each). Throws InputError naming the file when
/// it is missing, has another number of lines, or a line breaks the layout.
ArcTable readArcFile(const std::filesystem::path& file);

}  // namespace solbound::plot
