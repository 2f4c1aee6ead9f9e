/*
 * Checks when two frequency lists count as one grid, what the error says when they do not, and how
 * a long list is thinned. The grid tests build small named data sets and compare each with a
 * device set, first with a deviation inside the tolerance, then with a wrong frequency and a wrong
 * length. The thinning test feeds the step computed for a limit of 500 into the selection and
 * checks what is left.
 */
#include "importer.hpp"

#include <gtest/gtest.h>

namespace solbound::importer {
namespace {

TEST(SameGridFrequency, AllowsOnePpmOrOneHzBelowOneMhz) {
  struct Case {
    double a, b;
    bool same;
  };
  const Case cases[] = {
      {1000.0, 1000.0009, true},                           // 1 ppm of 1 GHz is 1 kHz
      {1000.0, 1000.0011, false}, {0.5, 0.5000009, true},  // 1 Hz floor below 1 MHz
      {0.5, 0.5000011, false},    {0.0, 0.0000009, true},
      {4000.0, 3999.9961, true},  // the larger one sets the tolerance
      {4000.0, 3999.9959, false},
  };
  for (const Case& c : cases) {
    // Both argument orders are checked because the tolerance must not depend on which file comes
    // first.
    EXPECT_EQ(sameGridFrequency(c.a, c.b), c.same) << c.a << " " << c.b;
    EXPECT_EQ(sameGridFrequency(c.b, c.a), c.same) << c.b << " " << c.a;
  }
}

NamedData grid(const char* name, std::vector<double> mhz) {
  NamedData data{name, {}};
  for (double f : mhz) data.data.points.push_back({f, 1.0, 0.0});
  return data;
}

TEST(CheckSameGrid, NamesTheFirstMismatch) {
  const NamedData device = grid("dut.s1p", {10.0, 20.0, 30.0});
  // 20.00001 is off by 1e-5 MHz, half of the 2e-5 MHz that 1 ppm of 20 MHz allows.
  EXPECT_NO_THROW(checkSameGrid(device, grid("short.s1p", {10.0, 20.00001, 30.0})));
  try {
    checkSameGrid(device, grid("load.s1p", {10.0, 20.1, 30.1}));
    ADD_FAILURE();
  } catch (const ImportError& error) {
    EXPECT_STREQ(error.what(),
                 "point 2: load.s1p has 20.100000 MHz, dut.s1p has 20.000000 MHz; the four files "
                 "must share one frequency grid (within 1 ppm)");
  }
  try {
    checkSameGrid(device, grid("open.s1p", {10.0, 20.0}));
    ADD_FAILURE();
  } catch (const ImportError& error) {
    EXPECT_STREQ(error.what(),
                 "open.s1p has 2 points, dut.s1p has 3; the four files must share one frequency "
                 "grid");
  }
}

TEST(Thinning, KeepsEveryKthPointFromTheFirstLeavingAtMostTheLimit) {
  struct Case {
    std::size_t count, step, kept;
  };
  const Case cases[] = {{500, 1, 500},  {501, 2, 251},  {1000, 2, 500},
                        {1001, 3, 334}, {4400, 9, 489}, {1, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(thinningStep(c.count, 500), c.step) << c.count;
    std::vector<TouchstonePoint> points(c.count);
    // Each frequency equals its index, so the last kept one shows the stride: 4400 points at step
    // 9 end at 488 * 9 = 4392.
    for (std::size_t i = 0; i < c.count; ++i) points[i].frequencyMhz = static_cast<double>(i);
    const std::vector<TouchstonePoint> kept = keepEvery(points, c.step);
    ASSERT_EQ(kept.size(), c.kept) << c.count;
    EXPECT_EQ(kept.front().frequencyMhz, 0.0);
    EXPECT_EQ(kept.back().frequencyMhz, static_cast<double>((c.kept - 1) * c.step));
  }
}

}  // namespace
}  // namespace solbound::importer
