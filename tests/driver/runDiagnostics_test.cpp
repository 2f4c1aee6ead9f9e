// The warnings of a run, each with its exact text.

#include "driver/runDiagnostics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

namespace solbound {
namespace {

/// What `write` puts on the stream of a RunDiagnostics, and the warnings it counted.
struct Written {
  std::string text;
  // Checked apart from the text, so a message that is written but not counted, or counted but not
  // written, fails its test.
  int warnings;
};

// The diagnostics write to a memory stream instead of standard error, so a test can compare the
// exact bytes. Each call builds a fresh RunDiagnostics, so its count covers only what this one
// callback did.
Written capture(const std::function<void(RunDiagnostics&)>& write) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* stream = ::open_memstream(&buffer, &size);
  RunDiagnostics diagnostics(stream);
  write(diagnostics);
  // Closing comes before the copy: open_memstream brings buffer and size up to date only on a
  // flush or a close. The buffer then belongs to the caller, hence the free once the string holds
  // its own copy.
  std::fclose(stream);
  Written result{std::string(buffer, size), diagnostics.warnings()};
  std::free(buffer);
  return result;
}

// Points are numbered from 1, so the first value goes to slot 1 and slot 0 stays zero. Nothing
// checks the count: the list must fit in a PointArray.
PointArray frequenciesOf(std::initializer_list<float> values) {
  PointArray array{};
  int i = 1;
  for (const float f : values) array[i++] = f;
  return array;
}

TEST(RunDiagnostics, NamesEachNegativeBoundWithWhatItMeans) {
  // All five bounds are negative, yet only four warnings are expected, because the load radius
  // gives none.
  RunSettings settings;
  settings.shortMagnitudeDeviation = -0.01F;
  settings.loadReflectionRadius = -0.02F;  // refused as input before; not a warning
  settings.openMagnitudeDeviation = -0.03F;
  settings.shortPhaseHalfWidthDeg = -1.0F;
  settings.openPhaseHalfWidthDeg = -2.5F;
  const Written w =
      capture([&](RunDiagnostics& d) { d.negativeBounds(settings, MagnitudeSide::kPassive); });
  // Comparing the whole text also fixes the order: both magnitudes before both phases, the short
  // before the open in each pair.
  EXPECT_EQ(w.text,
            "solbound: INPUT.TXT: the short magnitude deviation -0.01 is negative; its "
            "contribution then stands for a short's magnitude above 1, not below it, and the "
            "region does not bound the deviation\n"
            "solbound: INPUT.TXT: the open magnitude deviation -0.03 is negative; its "
            "contribution then stands for an open's magnitude above 1, not below it, and the "
            "region does not bound the deviation\n"
            "solbound: INPUT.TXT: the short phase half-width -1 is negative; its contribution "
            "is two-sided, so it counts as its size\n"
            "solbound: INPUT.TXT: the open phase half-width -2.5 is negative; its contribution "
            "is two-sided, so it counts as its size\n");
  EXPECT_EQ(w.warnings, 4);
  // On the legacy side a negative deviation means a magnitude below 1.
  const std::string legacy =
      capture([&](RunDiagnostics& d) { d.negativeBounds(settings, MagnitudeSide::kLegacy); }).text;
  EXPECT_NE(legacy.find("the short magnitude deviation -0.01 is negative; its contribution then "
                        "stands for a short's magnitude below 1, not above it (the legacy side)"),
            std::string::npos);
  EXPECT_NE(legacy.find("an open's magnitude below 1, not above it"), std::string::npos);
  // Starting again from defaults leaves the negative zero as the only value that could warn. It
  // compares equal to zero, so a test of the sign bit instead of "less than 0" would fail here.
  settings = RunSettings{};
  settings.shortPhaseHalfWidthDeg = -0.0F;  // a negative zero is no negative bound
  EXPECT_EQ(
      capture([&](RunDiagnostics& d) { d.negativeBounds(settings, MagnitudeSide::kPassive); }).text,
      "");
}

TEST(RunDiagnostics, FirstOrderExcessAboveATenthOfTheRegion) {
  const Written flagged = capture([](RunDiagnostics& d) { d.firstOrderExcess(3, 856.6F, 0.37F); });
  EXPECT_EQ(flagged.text,
            "solbound: point 3 (856.60 MHz): the exact model lies 37 % of the region's size "
            "beyond the first-order region; its bounds may not hold there\n");
  EXPECT_EQ(flagged.warnings, 1);
  // The limit itself is quiet, and it has to be compared in single precision: 0.1F is slightly
  // more than the double 0.1, so a comparison with the double would flag it. NaN must stay quiet
  // too, which a negated test such as "not at most 0.1" would break.
  for (const float quiet : {0.1F, 0.02F, -0.3F, std::numeric_limits<float>::quiet_NaN()}) {
    const Written w = capture([&](RunDiagnostics& d) { d.firstOrderExcess(1, 50.0F, quiet); });
    EXPECT_EQ(w.text, "") << quiet;
    EXPECT_EQ(w.warnings, 0) << quiet;
  }
}

TEST(RunDiagnostics, NamesTheFirstPointOfAnotherGridOncePerFile) {
  const PointArray device = frequenciesOf({50.0F, 100.0F, 1234.567F, 4000.0F});
  struct Case {
    PointArray standard;
    const char* text;
  };
  // In the second case points 2 and 3 both differ, by about 500 and 2.4 ppm, and only point 2 is
  // named. In the last case two decimals would show 1234.57 for both frequencies, so the message
  // has to go to three.
  const Case cases[] = {
      {frequenciesOf({50.0F, 100.0F, 1234.567F, 4000.0F}), ""},
      // 0.9 ppm apart is the same point; 100.05 and 1234.57 differ by more than 1 ppm
      {frequenciesOf({50.000045F, 100.05F, 1234.57F, 4000.0F}),
       "solbound: OP.OC: point 2 is at 100.05 MHz, ME.ME's at 100.00 MHz (more than 1 ppm "
       "apart); the files should share one frequency grid: each point takes the readings in "
       "file order and ME.ME's frequency\n"},
      // 1234.568 is 0.8 ppm from 1234.567, 1234.569 is 1.6 ppm from it
      {frequenciesOf({50.0F, 100.0F, 1234.568F, 4000.0F}), ""},
      {frequenciesOf({50.0F, 100.0F, 1234.569F, 4000.0F}),
       "solbound: OP.OC: point 3 is at 1234.569 MHz, ME.ME's at 1234.567 MHz (more than 1 ppm "
       "apart); the files should share one frequency grid: each point takes the readings in "
       "file order and ME.ME's frequency\n"},
  };
  for (const Case& c : cases) {
    const Written w =
        capture([&](RunDiagnostics& d) { d.differentGrid("OP.OC", c.standard, device, 4); });
    EXPECT_EQ(w.text, c.text);
    // An empty expected text stands for no warning; a file with several differing points still
    // counts as one.
    EXPECT_EQ(w.warnings, c.text[0] == '\0' ? 0 : 1);
  }
  // Only the points read are compared.
  const PointArray longer = frequenciesOf({50.0F, 100.0F, 1234.567F, 4001.0F});
  // Point 4 is 250 ppm off, but a count of 3 ends the comparison before it.
  EXPECT_EQ(capture([&](RunDiagnostics& d) { d.differentGrid("SH.SC", longer, device, 3); }).text,
            "");
}

TEST(RunDiagnostics, ExplainsAZeroLengthEdge) {
  // The call is given only a point and its frequency, with nothing to judge, so it warns every
  // time; finding the edge is up to the caller.
  const Written w = capture([](RunDiagnostics& d) { d.zeroLengthEdge(7, 2450.5F); });
  EXPECT_EQ(w.text,
            "solbound: point 7 (2450.50 MHz): the console line E R R O R   IN   P O I N T S is "
            "an edge of zero length: two corners of the region coincide (a contribution of size "
            "0, or a region too small to tell its corners apart at the result value); the region "
            "is complete without it and the point's results are written as usual\n");
  EXPECT_EQ(w.warnings, 1);
}

TEST(RunDiagnostics, NamesAnUndefinedResultAndItsCause) {
  const float nan = std::nanf("");
  const Complex a{0.5F, 0.25F}, b{-0.5F, 0.1F}, c{0.01F, 0.0F}, device{0.2F, 0.2F};
  const Complex nanValue{nan, nan};
  struct Case {
    PointReadings readings;  // short, open, load, device
    int mode;
    // The reflection is passed apart from the result because in mode 1 a finite reflection can
    // still give an undefined impedance.
    Complex gamma, value;
    const char* cause;
  };
  // The first three cases each make one pair of standards equal while the third reading differs,
  // so exactly one cause fits. The fourth has distinct readings and a reflection of exactly 1,
  // which makes 1 - gamma zero in the impedance. The last fits none of these and gets the general
  // cause; its imaginary part is 0, so one NaN component is enough to make a result undefined.
  const Case cases[] = {
      {{a, a, c, device},
       0,
       nanValue,
       nanValue,
       "the readings of the open and the short are equal"},
      {{a, b, a, device},
       0,
       nanValue,
       nanValue,
       "the readings of the load and the short are equal"},
      {{a, b, b, device}, 1, nanValue, nanValue, "the readings of the open and the load are equal"},
      {{a, b, c, device},
       1,
       Complex{1.0F, 0.0F},
       nanValue,
       "the corrected reflection is 1, where the impedance is infinite"},
      {{a, b, c, device},
       0,
       Complex{nan, 0.0F},
       Complex{nan, 0.0F},
       "the readings do not determine the error terms"},
  };
  for (const Case& k : cases) {
    const Written w = capture([&](RunDiagnostics& d) {
      d.undefinedResult(3, 150.0F, k.readings, k.mode, k.gamma, k.value);
    });
    EXPECT_EQ(w.text, std::string("solbound: point 3 (150.00 MHz): the corrected value is not a "
                                  "number: ") +
                          k.cause + "; the point's results are written as NaN\n");
  }
  // The same distinct readings with a finite result stay silent: the value decides whether to
  // warn, and the readings only explain why.
  const Written fine = capture([&](RunDiagnostics& d) {
    d.undefinedResult(3, 150.0F, {a, b, c, device}, 0, device, device);
  });
  EXPECT_EQ(fine.text, "");
  EXPECT_EQ(fine.warnings, 0);
}

TEST(RunDiagnostics, ClosesARunWithItsCounts) {
  // No warning came before, so this also shows that the closing line does not count itself.
  EXPECT_EQ(capture([](RunDiagnostics& d) { d.closeRun(40, 82); }).text,
            "solbound: 40 points evaluated, 82 result files written, 0 warnings\n");
  const std::string text = capture([](RunDiagnostics& d) {
                             d.zeroLengthEdge(1, 1.0F);
                             d.closeRun(1, 4);
                           }).text;
  // The edge warning stands first in the text, so the search from the end picks out the closing
  // line. One point and one warning take the singular.
  EXPECT_EQ(text.substr(text.rfind("solbound: ")),
            "solbound: 1 point evaluated, 4 result files written, 1 warning\n");
}

TEST(RunDiagnostics, NamesThePerPointFilesOfAnEarlierRun) {
  // An empty list must write nothing, so a caller can pass its findings without checking them
  // first.
  const Written none = capture([](RunDiagnostics& d) { d.earlierPointFiles({}); });
  EXPECT_EQ(none.text, "");
  EXPECT_EQ(none.warnings, 0);
  const Written one = capture([](RunDiagnostics& d) { d.earlierPointFiles({"10R.TXT"}); });
  EXPECT_EQ(one.text,
            "solbound: 1 per-point file of an earlier run is left beside this run's (10R.TXT): "
            "no point of this run has its frequency; nothing was deleted\n");
  EXPECT_EQ(one.warnings, 1);
  // Five names are one more than the message lists: four appear, in the order given and not
  // sorted, then an ellipsis, while the count still says 5.
  const Written many = capture([](RunDiagnostics& d) {
    d.earlierPointFiles({"10R.TXT", "10A.TXT", "18R.TXT", "18A.TXT", "26R.TXT"});
  });
  EXPECT_EQ(many.text,
            "solbound: 5 per-point files of an earlier run are left beside this run's (10R.TXT, "
            "10A.TXT, 18R.TXT, 18A.TXT, ...): no point of this run has their frequencies; "
            "nothing was deleted\n");
}

}  // namespace
}  // namespace solbound
