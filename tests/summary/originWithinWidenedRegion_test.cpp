#include "summary/originWithinWidenedRegion.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace solbound {
namespace {

TEST(OriginWithinWidenedRegion, DistanceFromTheCornerPolygonAgainstTheRadius) {
  struct Case {
    const char* name;
    std::initializer_list<Complex> corners;
    float radius;
    bool within;
  };
  const Case cases[] = {
      {"inside a square, no disc", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 0.0F, true},
      {"on a vertex, no disc", {{0, 0}, {1, 0}, {1, 1}}, 0.0F, true},
      {"on an edge, no disc", {{-1, 0}, {1, 0}, {0, 1}}, 0.0F, true},
      {"0.25 from an edge, radius 0.25", {{-1, 0.25F}, {1, 0.25F}, {0, 1}}, 0.25F, true},
      {"0.25 from an edge, radius below", {{-1, 0.25F}, {1, 0.25F}, {0, 1}}, 0.2499999F, false},
      {"0.625 from a vertex, radius 0.625", {{0.375F, 0.5F}, {1, 0.5F}, {1, 1}}, 0.625F, true},
      {"0.625 from a vertex, radius below", {{0.375F, 0.5F}, {1, 0.5F}, {1, 1}}, 0.6249999F, false},
      {"beyond the end of an edge", {{1, 0}, {2, 0}, {2, 1}}, 0.9F, false},
      {"one corner", {{0.375F, 0.5F}}, 0.625F, true},
      {"one corner, radius below", {{0.375F, 0.5F}}, 0.6249999F, false},
      {"two corners, origin on the segment", {{-1, -1}, {1, 1}}, 0.0F, true},
      {"two corners, origin off the segment", {{-1, -0.875F}, {1, 1.125F}}, 0.0F, false},
      {"corners on a line through the origin", {{1, 0}, {2, 0}, {3, 0}}, 0.5F, false},
      {"a repeated corner, origin inside", {{-1, -1}, {1, -1}, {1, -1}, {0, 1}}, 0.0F, true},
      // Corners of equal angle keep their input order when sorted, so a list can step back by
      // one unit in the last place along an edge: the origin is still inside.
      {"a step back along the top edge",
       {{1, -1}, {1, 1}, {0.5F, 1}, {std::nextafter(0.5F, 1.0F), 1}, {-1, 1}, {-1, -1}},
       0.0F,
       true},
      {"corners listed in any order", {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}}, 0.0F, true},
      {"the origin outside, listed in any order", {{2, 1}, {1, -1}, {1, 1}, {2, -1}}, 0.9F, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Polygon corners;
    for (const Complex& corner : c.corners) corners.vertex[++corners.count] = corner;
    EXPECT_EQ(originWithinWidenedRegion(corners, c.radius), c.within);
  }
}

TEST(OriginWithinWidenedRegion, NoCornersHoldNothing) {
  EXPECT_FALSE(originWithinWidenedRegion(Polygon{}, 1.0F));
}

}  // namespace
}  // namespace solbound
