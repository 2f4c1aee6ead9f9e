#include "plot/regionOutline.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "plot/regionChart.hpp"
#include "plotTestSupport.hpp"

namespace solbound::plot {
namespace {

using test::parsePath;
using test::PathCommand;
using test::pathsOfClass;

constexpr double kPi = std::numbers::pi;

bool inUse(const Field& a, const Field& b) {
  return !(a.value == 0 && b.value == 0);
}

double distance(Pixel a, double x, double y) {
  return std::hypot(a.x - x, a.y - y);
}

Pixel endOf(const PathCommand& c) {
  const std::size_t n = c.numbers.size();
  return {c.numbers[n - 2], c.numbers[n - 1]};
}

/// The files' boundary as the chart maps it, against its files, piece by piece in boundary order:
/// edge 1, arc 2, edge 2, ..., edge 24, arc 1, unused rows left out. Every edge ends on the
/// widened vertex its row names; every arc ends on a point of its table row, centre + radius
/// times (cos, sin) of one end of its angle range, and starts (within the rounding of the files)
/// on the other end. Gives how many arcs are followed clockwise.
int checkRegionPath(const RunPoint& point, ResultMode mode) {
  const RegionChart chart = drawRegionChart(point, 1, mode);
  const std::vector<PathCommand> commands =
      parsePath(outlinePath(chart.filesOutline, chart.mapping).text());
  const RegionFile& region = point.files->region;
  const ArcTable& arcs = point.files->arcs;
  const PlaneMapping& m = chart.mapping;

  std::vector<std::pair<char, std::size_t>> expected;  // (L or A, table row)
  for (std::size_t row = 1; row <= 24; ++row) {
    if (inUse(region.edges[row - 1].firstVertex, region.edges[row - 1].secondVertex)) {
      expected.emplace_back('L', row);
    }
    const std::size_t arc = row < 24 ? row + 1 : 1;
    if (inUse(arcs[arc - 1].startVertex, arcs[arc - 1].endVertex)) expected.emplace_back('A', arc);
  }
  EXPECT_EQ(commands.size(), expected.size() + 2);  // M first, Z last
  if (commands.size() != expected.size() + 2) return 0;
  EXPECT_EQ(commands.front().letter, 'M');
  EXPECT_EQ(commands.back().letter, 'Z');

  int clockwise = 0;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const PathCommand& c = commands[k + 1];
    const Pixel previous = endOf(commands[k]);
    const auto [letter, row] = expected[k];
    if (c.letter != letter) {
      ADD_FAILURE() << "piece " << k << " is " << c.letter << ", expected " << letter;
      return clockwise;
    }
    if (letter == 'L') {
      const PlanePoint& v =
          region.vertices[static_cast<std::size_t>(region.edges[row - 1].secondVertex.value - 1)];
      const Pixel at = m({v.re.value, v.im.value});
      EXPECT_LT(distance(endOf(c), at.x, at.y), 0.0075) << "edge " << row;
      continue;
    }
    const ArcRow& a = arcs[row - 1];
    const PlaneXY centre{a.centreRe.value, a.centreIm.value};
    const double r = a.radius.value;
    const Pixel start = m({centre.re + r * std::cos(a.startAngle.value),
                           centre.im + r * std::sin(a.startAngle.value)});
    const Pixel end =
        m({centre.re + r * std::cos(a.endAngle.value), centre.im + r * std::sin(a.endAngle.value)});
    if (c.numbers.size() != 7) {
      ADD_FAILURE() << "arc " << row << " has " << c.numbers.size() << " numbers";
      return clockwise;
    }
    EXPECT_NEAR(c.numbers[0], std::fabs(r) * m.scale, 0.0075) << "arc " << row;
    EXPECT_EQ(c.numbers[3], (a.endAngle.value - a.startAngle.value > kPi) ? 1 : 0);
    const bool backwards = c.numbers[4] == 1;  // SVG sweep flag 1: clockwise on the plane
    clockwise += backwards ? 1 : 0;
    const Pixel to = backwards ? start : end;
    const Pixel from = backwards ? end : start;
    EXPECT_LT(distance(endOf(c), to.x, to.y), 0.0075) << "arc " << row;
    EXPECT_LT(distance(previous, from.x, from.y), 0.5) << "arc " << row;
  }
  return clockwise;
}

TEST(RegionOutline, PathCarriesExactlyTheEdgesAndArcsOfTheFiles) {
  struct Case {
    const char* run;
    int clockwiseArcs;
  };
  for (const Case c :
       {Case{"phys-22", 0}, Case{"phys-03", 0}, Case{"random-25", 0}, Case{"phys-14", 1}}) {
    SCOPED_TRACE(c.run);
    const FinishedRun run = readRun(test::fixture(c.run));
    int clockwise = 0;
    for (const RunPoint& point : run.points) clockwise += checkRegionPath(point, run.mode);
    // phys-14 has a concave corner: its arc's range runs against the boundary.
    EXPECT_EQ(clockwise, c.clockwiseArcs);
  }
}

TEST(RegionOutline, BoxOfTheOutlineIsTheRectangleOfTheBounds) {
  // The rectangular bounds are the extremes of the exact region, so the box around the drawn
  // outline, arc bulges included, meets them.
  for (const char* name : {"phys-22", "phys-03", "random-25", "phys-14"}) {
    const FinishedRun run = readRun(test::fixture(name));
    for (const RunPoint& point : run.points) {
      const RegionFile& region = point.files->region;
      const PlaneBox box = outlineBox(buildRegionOutline(region, point.files->arcs));
      const double tolerance = 1e-6 * (1 + std::fabs(region.value.re.value));
      EXPECT_NEAR(box.reLo, region.real.lower.value, tolerance) << name;
      EXPECT_NEAR(box.reHi, region.real.upper.value, tolerance) << name;
      EXPECT_NEAR(box.imLo, region.imaginary.lower.value, tolerance) << name;
      EXPECT_NEAR(box.imHi, region.imaginary.upper.value, tolerance) << name;
    }
  }
}

TEST(RegionOutline, HullOfTheCornersWidenedByTheRadiusIsTheRegionOfTheFiles) {
  // The run's region is the hull of the corners widened by the disc: the files' boundary lies on
  // it (to their rounding), and its box meets the rectangular bounds the run computed.
  for (const char* name : {"phys-22", "phys-03", "random-25", "phys-14"}) {
    SCOPED_TRACE(name);
    const FinishedRun run = readRun(test::fixture(name));
    for (const RunPoint& point : run.points) {
      const RegionFile& region = point.files->region;
      const WidenedHull hull = widenedHullOf(point.files->arcs);
      ASSERT_TRUE(hull.defined()) << hull.undefinedReason;
      const RegionOutline files = buildRegionOutline(region, point.files->arcs);
      EXPECT_LT(boundaryDeparture(files, hull), departureTolerance(hull));
      const PlaneBox box = outlineBox(hullOutline(hull));
      const double tolerance = 1e-6 * (1 + std::fabs(region.value.re.value));
      EXPECT_NEAR(box.reLo, region.real.lower.value, tolerance);
      EXPECT_NEAR(box.reHi, region.real.upper.value, tolerance);
      EXPECT_NEAR(box.imLo, region.imaginary.lower.value, tolerance);
      EXPECT_NEAR(box.imHi, region.imaginary.upper.value, tolerance);
      const RegionChart chart = drawRegionChart(point, 1, run.mode);
      EXPECT_FALSE(chart.departs);
      EXPECT_EQ(pathsOfClass(chart.canvas.element(), "region"),
                std::vector<std::string>{outlinePath(hullOutline(hull), chart.mapping).text()});
    }
  }
}

std::string f16(double value) {
  char text[32];
  std::snprintf(text, sizeof text, " %16.7f", value);
  return text;
}

/// A region file of `vertices` (K of them), edges (2i-1, 2i) for i = 1..K/2, other rows unused.
std::string regionFileText(const std::vector<PlaneXY>& vertices) {
  char line[64];
  std::string text = "  0" + f16(0) + f16(0) + "\r\n";
  for (std::size_t j = 0; j < vertices.size(); ++j) {
    std::snprintf(line, sizeof line, " %2zu", j + 1);
    text += line + f16(vertices[j].re) + f16(vertices[j].im) + "\r\n";
  }
  for (std::size_t row = 1; row <= 24; ++row) {
    const std::size_t used = row <= vertices.size() / 2 ? row : 0;
    std::snprintf(line, sizeof line, "  %3zu %3zu %3zu\r\n", row, used ? 2 * row - 1 : 0,
                  used ? 2 * row : 0);
    text += line;
  }
  for (int k = 1; k <= 4; ++k) text += "  " + std::to_string(k) + f16(-1.5) + f16(1.5) + "\r\n";
  return text;
}

struct Arc {
  int start;
  int end;
  PlaneXY centre;
  double radius;
  double from;
  double to;
};

std::string arcFileText(const std::vector<Arc>& arcs) {
  std::string text;
  for (std::size_t row = 1; row <= 24; ++row) {
    const Arc a = row <= arcs.size() ? arcs[row - 1] : Arc{0, 0, {0, 0}, 0.5, 0, 0};
    char line[32];
    std::snprintf(line, sizeof line, "  %3zu %3d %3d", row, a.start, a.end);
    text += line + f16(a.centre.re) + f16(a.centre.im) + f16(a.radius) + f16(a.from) + f16(a.to) +
            "\r\n";
  }
  return text;
}

TEST(RegionOutline, SquareWidenedByADisc) {
  // The square with corners -1-j, 1-j, 1+j, -1+j widened by a disc of radius 0.5; rows 5 to 24
  // of both tables are unused.
  solbound::test::ScopedRunDir dir;
  solbound::test::writeFile(dir / "8R.TXT", regionFileText({{-1, -1.5},
                                                            {1, -1.5},
                                                            {1.5, -1},
                                                            {1.5, 1},
                                                            {1, 1.5},
                                                            {-1, 1.5},
                                                            {-1.5, 1},
                                                            {-1.5, -1}}));
  solbound::test::writeFile(dir / "8A.TXT", arcFileText({{8, 1, {-1, -1}, 0.5, kPi, 1.5 * kPi},
                                                         {2, 3, {1, -1}, 0.5, -kPi / 2, 0},
                                                         {4, 5, {1, 1}, 0.5, 0, kPi / 2},
                                                         {6, 7, {-1, 1}, 0.5, kPi / 2, kPi}}));
  const RegionOutline outline =
      buildRegionOutline(readRegionFile(dir / "8R.TXT"), readArcFile(dir / "8A.TXT"));
  ASSERT_TRUE(outline.defined()) << outline.undefinedReason;
  EXPECT_EQ(outline.count(PieceKind::kConnector), 0U);
  const PlaneMapping unit{100, {0, 0}, {200, 200}};
  EXPECT_EQ(outlinePath(outline, unit).text(),
            "M 100.00 350.00 L 300.00 350.00 A 50.00 50.00 0 0 0 350.00 300.00 "
            "L 350.00 100.00 A 50.00 50.00 0 0 0 300.00 50.00 L 100.00 50.00 "
            "A 50.00 50.00 0 0 0 50.00 100.00 L 50.00 300.00 A 50.00 50.00 0 0 0 100.00 350.00 Z");
}

TEST(RegionOutline, BoundaryThatLeavesTheHullIsNamed) {
  // The square of the test above, widened by 0.5: the hull of its corners gives the same
  // outline as the files; a vertex moved outward by 0.1 departs by 0.1, and the chart
  // draws the files' boundary beside the region and says so.
  const std::vector<Arc> arcs{{8, 1, {-1, -1}, 0.5, kPi, 1.5 * kPi},
                              {2, 3, {1, -1}, 0.5, -kPi / 2, 0},
                              {4, 5, {1, 1}, 0.5, 0, kPi / 2},
                              {6, 7, {-1, 1}, 0.5, kPi / 2, kPi}};
  const std::vector<PlaneXY> vertices{{-1, -1.5}, {1, -1.5}, {1.5, -1}, {1.5, 1},
                                      {1, 1.5},   {-1, 1.5}, {-1.5, 1}, {-1.5, -1}};
  solbound::test::ScopedRunDir dir;
  solbound::test::writeFile(dir / "8A.TXT", arcFileText(arcs));
  const WidenedHull hull = widenedHullOf(readArcFile(dir / "8A.TXT"));
  ASSERT_EQ(hull.hull.size(), 4U);
  EXPECT_EQ(hull.radius, 0.5);
  EXPECT_DOUBLE_EQ(hull.size(), 2.5);  // perimeter 8, a quarter of it, plus the radius
  EXPECT_EQ(outlinePath(hullOutline(hull), {100, {0, 0}, {200, 200}}).text(),
            "M 100.00 350.00 L 300.00 350.00 A 50.00 50.00 0 0 0 350.00 300.00 "
            "L 350.00 100.00 A 50.00 50.00 0 0 0 300.00 50.00 L 100.00 50.00 "
            "A 50.00 50.00 0 0 0 50.00 100.00 L 50.00 300.00 A 50.00 50.00 0 0 0 100.00 350.00 Z");
  solbound::test::writeFile(dir / "8R.TXT", regionFileText(vertices));
  EXPECT_LT(
      boundaryDeparture(
          buildRegionOutline(readRegionFile(dir / "8R.TXT"), readArcFile(dir / "8A.TXT")), hull),
      1e-9);

  std::vector<PlaneXY> moved = vertices;
  moved[3] = {1.6, 1};  // the right side bulges by 0.1 at its upper end
  solbound::test::writeFile(dir / "8R.TXT", regionFileText(moved));
  EXPECT_NEAR(
      boundaryDeparture(
          buildRegionOutline(readRegionFile(dir / "8R.TXT"), readArcFile(dir / "8A.TXT")), hull),
      0.1, 1e-6);
}

TEST(RegionOutline, FullTurnIsDrawnAsTwoHalves) {
  // One arc of a whole turn (a region that is a disc); its ends coincide, and a single SVG arc
  // between coinciding ends draws nothing.
  solbound::test::ScopedRunDir dir;
  solbound::test::writeFile(dir / "1R.TXT", regionFileText({}));
  solbound::test::writeFile(dir / "1A.TXT", arcFileText({{1, 1, {0, 0}, 1, 0, 2 * kPi}}));
  const RegionOutline outline =
      buildRegionOutline(readRegionFile(dir / "1R.TXT"), readArcFile(dir / "1A.TXT"));
  EXPECT_EQ(outlinePath(outline, {100, {0, 0}, {200, 200}}).text(),
            "M 300.00 200.00 A 100.00 100.00 0 0 0 100.00 200.00 A 100.00 100.00 0 0 0 300.00 "
            "200.00 Z");
}

TEST(RegionOutline, NanVerticesLeaveTheRegionUndefined) {
  const FinishedRun run = readRun(test::fixture("degenerate"));
  const RunPoint& point = run.points[1];
  const RegionOutline outline = buildRegionOutline(point.files->region, point.files->arcs);
  EXPECT_FALSE(outline.defined());
  EXPECT_TRUE(outline.pieces.empty());
  EXPECT_EQ(outline.undefinedReason, "vertex 1 is NaN");
  const std::string svg = drawRegionChart(point, 2, run.mode).canvas.element();
  EXPECT_TRUE(pathsOfClass(svg, "region").empty());
  EXPECT_NE(svg.find("Region undefined: vertex 1 is NaN"), std::string::npos);
  EXPECT_NE(svg.find("class=\"bounds-rectangle\""), std::string::npos);
}

/// The numbers of the attributes `names` of every element `<tag` of class `cssClass` in `svg`.
std::vector<std::vector<double>> elementsOf(const std::string& svg, const std::string& tag,
                                            const std::string& cssClass,
                                            const std::vector<std::string>& names) {
  std::vector<std::vector<double>> found;
  const std::string opening = "<" + tag + " ";
  for (std::size_t at = svg.find(opening); at != std::string::npos;
       at = svg.find(opening, at + 1)) {
    const std::string element = svg.substr(at, svg.find('>', at) - at);
    if (element.find("class=\"" + cssClass + "\"") == std::string::npos) continue;
    std::vector<double> numbers;
    for (const std::string& name : names) {
      const std::size_t value = element.find(" " + name + "=\"") + name.size() + 3;
      numbers.push_back(std::stod(element.substr(value)));
    }
    found.push_back(numbers);
  }
  return found;
}

TEST(RegionChart, PolarBoundsAreTwoCirclesAndTwoRaysClippedToThePlotArea) {
  const FinishedRun run = readRun(test::fixture("phys-03"));
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    SCOPED_TRACE(i);
    const RegionFile& region = run.points[i].files->region;
    const RegionChart chart = drawRegionChart(run.points[i], i + 1, run.mode);
    const std::string svg = chart.canvas.element();
    const Pixel origin = chart.mapping({0, 0});
    const double lower = region.magnitude.lower.value * chart.mapping.scale;
    const double upper = region.magnitude.upper.value * chart.mapping.scale;
    const auto circles = elementsOf(svg, "circle", "polar-bounds", {"cx", "cy", "r"});
    ASSERT_EQ(circles.size(), 2U);
    for (const auto& circle : circles) {
      EXPECT_NEAR(circle[0], origin.x, 0.006);
      EXPECT_NEAR(circle[1], origin.y, 0.006);
    }
    EXPECT_NEAR(circles[0][2], lower, 0.006);
    EXPECT_NEAR(circles[1][2], upper, 0.006);
    // Each ray runs from the inner to the outer circle along its phase bound (the files' upper
    // bound of these points lies beyond pi: the range crosses the negative real axis).
    const auto rays = elementsOf(svg, "line", "polar-bounds", {"x1", "y1", "x2", "y2"});
    ASSERT_EQ(rays.size(), 2U);
    const double phases[] = {region.phase.lower.value, region.phase.upper.value};
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_NEAR(std::hypot(rays[k][0] - origin.x, rays[k][1] - origin.y), lower, 0.01);
      EXPECT_NEAR(std::hypot(rays[k][2] - origin.x, rays[k][3] - origin.y), upper, 0.01);
      const double angle = std::atan2(origin.y - rays[k][3], rays[k][2] - origin.x);
      EXPECT_NEAR(std::remainder(angle - phases[k], 2 * std::numbers::pi), 0.0, 1e-4);
    }
    // Drawn inside the group clipped to the plot area; the origin lies far outside the view.
    const std::size_t group = svg.find("<g clip-path=\"url(#clip-point-" + std::to_string(i + 1));
    ASSERT_NE(group, std::string::npos);
    EXPECT_LT(group, svg.find("class=\"polar-bounds\""));
    EXPECT_GT(svg.find("</g>"), svg.rfind("class=\"polar-bounds\""));
    EXPECT_EQ(svg.find("class=\"origin\""), std::string::npos);
  }
}

TEST(RegionChart, RegionAroundTheOriginShowsTheOriginAndNoRays) {
  const FinishedRun run = readRun(test::fixture("random-25"));
  const RegionChart chart = drawRegionChart(run.points[0], 1, run.mode);
  const std::string svg = chart.canvas.element();
  // Lower magnitude 0: the outer circle alone; every phase: no ray.
  EXPECT_EQ(elementsOf(svg, "circle", "polar-bounds", {"r"}).size(), 1U);
  EXPECT_TRUE(elementsOf(svg, "line", "polar-bounds", {"x1"}).empty());
  const auto cross = elementsOf(svg, "line", "origin", {"x1", "y1", "x2", "y2"});
  ASSERT_EQ(cross.size(), 2U);
  const Pixel origin = chart.mapping({0, 0});
  EXPECT_NEAR((cross[0][0] + cross[0][2]) / 2, origin.x, 0.006);
  EXPECT_NEAR((cross[1][1] + cross[1][3]) / 2, origin.y, 0.006);
}

}  // namespace
}  // namespace solbound::plot
