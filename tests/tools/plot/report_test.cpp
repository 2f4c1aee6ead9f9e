/*
 * Runs the plotting program in process on run directories and checks what it writes, prints and
 * returns. Tests that go through plot work on a directory of their own, mostly a copied fixture
 * that some of them damage first, and then compare snapshots or search the written text. Others
 * skip the command line and pass the result of readRun to buildReport, which gives the page and
 * the chart files in memory. The expected statuses are 0 for success, 1 for a run that cannot be
 * read and 2 for refused arguments. A failed run must leave its directory byte for byte as it was.
 */
#include "plot/report.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <sstream>

#include "plot/plotMain.hpp"
#include "plot/resultsCsv.hpp"
#include "plotTestSupport.hpp"

namespace solbound::plot {
namespace {

namespace fs = std::filesystem;
using solbound::test::readFile;
using solbound::test::ScopedRunDir;
using solbound::test::writeFile;
using test::copyFixture;
using test::snapshot;

// What a caller of the program would see: the exit status and the full text of both streams, kept
// apart so that a test can demand an empty error stream.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Calls runPlot with string streams in place of the console, so no process is started. The
// arguments are those after the program's name: {"--help"} stands for one option.
Outcome plot(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = runPlot(arguments, out, err);
  return {status, out.str(), err.str()};
}

/// The files the report adds to a run directory of `points` points.
std::vector<std::string> reportFiles(std::size_t points, bool reflection) {
  // These six files are expected of a run of either result mode; the charts that depend on the
  // mode or on the number of points are appended below.
  std::vector<std::string> names{"report.html",      "report/imaginary.svg", "report/magnitude.svg",
                                 "report/phase.svg", "report/real.svg",      "report/results.csv"};
  names.insert(names.end(), {"report/half-widths.svg", "report/phase-half-width.svg"});
  if (reflection) names.insert(names.end(), {"report/smith.svg", "report/return-loss.svg"});
  // Chart files are numbered from 1 and padded to three digits, so the first point of a run gives
  // report/point-001.svg, 20 characters that fit the buffer with their terminator.
  for (std::size_t i = 1; i <= points; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "report/point-%03zu.svg", i);
    names.push_back(name);
  }
  // The caller compares this list with names taken from a std::map, which come in byte order.
  // There '.' sorts before '/', so report.html leads, and '-' before '.', so phase-half-width.svg
  // precedes phase.svg.
  std::sort(names.begin(), names.end());
  return names;
}

// A fixture with what its report must contain: points sets the number of point charts, and
// reflection says whether the Smith chart and the return loss chart are expected.
struct RunCase {
  const char* name;
  std::size_t points;
  bool reflection;
};
// The phase band test picks entries 1 and 2 by index, so a new case belongs at the end unless that
// test is changed too.
constexpr RunCase kRuns[] = {{"phys-22", 2, false},
                             {"phys-03", 4, true},
                             {"random-25", 5, true},
                             {"phys-14", 1, false},
                             {"degenerate", 3, false}};

// Compares the directory before and after the program ran: a name that was there must keep its
// bytes, and the new names must be exactly the expected list.
TEST(Report, AddsTheReportAndTouchesNoFileOfTheRun) {
  for (const RunCase& run : kRuns) {
    SCOPED_TRACE(run.name);
    ScopedRunDir dir;
    copyFixture(run.name, dir.path());
    const auto before = snapshot(dir.path());
    const Outcome outcome = plot({dir.path().string()});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    const auto after = snapshot(dir.path());
    std::vector<std::string> added;
    // The map yields its names in sorted order, so added needs no sorting before it is compared.
    for (const auto& [name, bytes] : after) {
      if (before.count(name) == 0) {
        added.push_back(name);
      } else {
        EXPECT_EQ(bytes, before.at(name)) << name;
      }
    }
    EXPECT_EQ(added, reportFiles(run.points, run.reflection));
    // Catches a deleted file, which the loop cannot see because it walks over the later snapshot.
    // If one of 8 files vanished while 10 were added, after would hold 17 entries instead of 18.
    EXPECT_EQ(after.size(), before.size() + added.size());
  }
}

/// The snapshot with the two header rows that name where and when the run was made cut out.
std::map<std::string, std::string> withoutOrigin(std::map<std::string, std::string> files) {
  // The map is taken by value, so the caller's snapshot keeps its rows and can be compared again.
  std::string& html = files["report.html"];
  for (const char* row : {"<tr><th>Run folder</th>", "<tr><th>Run files written</th>"}) {
    const std::size_t at = html.find(row);
    // Erases from the start of the row through its line end; 6 is the length of the closing tag
    // with its newline. With the row at 100 and its end tag at 160, 66 characters go. A row that
    // is not found leaves the page as it is.
    if (at != std::string::npos) html.erase(at, html.find("</tr>\n", at) + 6 - at);
  }
  return files;
}

// Two copies of one fixture lie at different depths under different folder names, so their reports
// may differ in the origin rows and nowhere else.
TEST(Report, SameRunGivesTheSameBytesWhereverItLies) {
  ScopedRunDir dir;
  copyFixture("phys-03", dir.path() / "first");
  copyFixture("phys-03", dir.path() / "second" / "deeper");
  ASSERT_EQ(plot({(dir.path() / "first").string()}).status, 0);
  const auto first = snapshot(dir.path() / "first");
  // The second pass runs on a directory that already holds a report. Equal snapshots show that the
  // earlier output neither leaks into the new one nor adds files.
  ASSERT_EQ(plot({(dir.path() / "first").string()}).status, 0);
  EXPECT_EQ(snapshot(dir.path() / "first"), first);
  // A folder named relative to the working directory.
  ASSERT_EQ(plot({fs::relative(dir.path() / "second" / "deeper").string()}).status, 0);
  EXPECT_EQ(withoutOrigin(snapshot(dir.path() / "second" / "deeper")), withoutOrigin(first));
}

// Checks rows of the settings table and two headings of the results table as literal page text, so
// a change of wording or markup in the page must be made here as well.
TEST(Report, HeaderNamesTheProgramTheRunAndItsSettings) {
  ScopedRunDir dir;
  copyFixture("phys-22", dir.path());
  // 2026-05-04 13:45:30 UTC for one summary file, an hour earlier for the other: the newer counts.
  const auto written = std::chrono::file_clock::from_sys(std::chrono::sys_seconds{
      std::chrono::sys_days{std::chrono::year{2026} / 5 / 4} + std::chrono::hours{13} +
      std::chrono::minutes{45} + std::chrono::seconds{30}});
  // Copying the fixture and setting both times must come before the program runs, because the page
  // shows the newer time. The 30 seconds are dropped there, not rounded: 13:45:30 appears as
  // 13:45.
  fs::last_write_time(dir.path() / "RTEVO.TXT", written);
  fs::last_write_time(dir.path() / "PTEVO.TXT", written - std::chrono::hours{1});
  ASSERT_EQ(plot({dir.path().string()}).status, 0);
  const std::string html = readFile(dir.path() / "report.html");
  for (const std::string& expected : std::vector<std::string>{
           "<tr><th>Report by</th><td>solbound-plot " SOLBOUND_VERSION_TEXT "</td>",
           "<tr><th>Run folder</th><td>" + dir.path().filename().string() + "</td>",
           "<tr><th>Run files written</th><td>2026-05-04 13:45 UTC</td>",
           "<tr><th>Result mode</th><td>1</td><td>1: impedance</td></tr>",
           "<tr><th>Frequency points asked for</th><td>2</td><td></td></tr>",
           "<tr><th>Load: radius of the disc around its reflection coefficient</th><td>0.028</td>"
           "<td>no unit</td></tr>",
           "<tr><th>Open: half-width of its phase deviation</th><td>1.45</td><td>degrees</td></tr>",
           "<tr><th>Resolution factor (multiplies every display resolution)</th><td>5e-05</td>",
           "<th>Frequency (MHz)</th>",
           "<th>arg Z (\u00b0)</th>",
       }) {
    EXPECT_NE(html.find(expected), std::string::npos) << expected;
  }
}

TEST(Report, WellFormedXml) {
#ifndef SOLBOUND_XMLLINT
  // SOLBOUND_XMLLINT is set by the build; without it the test counts as skipped instead of passing
  // unchecked.
  GTEST_SKIP() << "xmllint is not installed; the well-formedness of the report is not checked";
#else
  for (const RunCase& run : kRuns) {
    SCOPED_TRACE(run.name);
    ScopedRunDir dir;
    copyFixture(run.name, dir.path());
    ASSERT_EQ(plot({dir.path().string()}).status, 0);
    // All documents of a run go into one xmllint call, each path in single quotes so that the
    // shell keeps a path with spaces together. With --noout the tool prints no document, just its
    // errors.
    std::string command =
        std::string(SOLBOUND_XMLLINT) + " --noout '" + (dir.path() / "report.html").string() + "'";
    for (const auto& entry : fs::directory_iterator(dir.path() / "report")) {
      // The report folder also holds results.csv, which is not XML and would make the tool fail.
      if (entry.path().extension() != ".svg") continue;
      command += " '" + entry.path().string() + "'";
    }
    // The exit status is nonzero as soon as one of the documents is not well formed, so a single
    // check covers the page and its charts.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
#endif
}

// The fixture has fields that hold NaN or asterisks. The page has to say so in words, while the
// drawing attributes must stay free of such values.
TEST(Report, MissingValuesAreShownAsMissingNeverAsNumbers) {
  ScopedRunDir dir;
  copyFixture("degenerate", dir.path());
  ASSERT_EQ(plot({dir.path().string()}).status, 0);
  const std::string html = readFile(dir.path() / "report.html");
  for (const char* expected :
       {"<td class=\"missing\">missing: NaN</td>",
        "<td class=\"missing\">missing: asterisks (value too wide for its field)</td>",
        "RTEVO.TXT or PTEVO.TXT has no number for a value or bound (the table shows which); "
        "left out of the charts there: point 2.",
        "The region is undefined (a corner or the radius is not a number): the chart says why: "
        "point 2.",
        "the frequency is taken from ME.ME&apos;s text: point 3.",
        "<text x=\"295.00\" y=\"140.00\" class=\"undefined\" text-anchor=\"middle\" "
        "fill=\"#a00000\">Region undefined: vertex 1 is NaN</text>",
        "A value or bound is missing at point 2: left out there"}) {
    EXPECT_NE(html.find(expected), std::string::npos) << expected;
  }
  // No attribute of any chart (a coordinate, a radius, path data) holds a non-number.
  for (const auto& [name, bytes] : snapshot(dir.path())) {
    // Leaves out the run's own files, which may hold NaN by right; report.html and everything
    // under report/ share the prefix.
    if (!name.starts_with("report")) continue;
    for (const std::string& value : test::attributeValues(bytes)) {
      // The search is by substring and covers attribute values alone, since visible text such as
      // "vertex 1 is NaN" is wanted. It also means that no attribute may contain a word such as
      // "info".
      for (const char* word : {"NaN", "Inf", "nan", "inf"}) {
        EXPECT_EQ(value.find(word), std::string::npos) << name << ": " << value;
      }
    }
  }
}

// A phase that crosses pi jumps by a full turn when it is drawn as read, which would tear the band
// apart. The test asks for a single closed path through all points.
TEST(Report, PhaseBandIsOnePieceAcrossPiAndAroundTheOrigin) {
  for (const RunCase& run : {kRuns[1], kRuns[2]}) {
    SCOPED_TRACE(run.name);
    ScopedRunDir dir;
    copyFixture(run.name, dir.path());
    ASSERT_EQ(plot({dir.path().string()}).status, 0);
    const std::vector<std::string> bands =
        test::pathsOfClass(readFile(dir.path() / "report" / "phase.svg"), "band");
    ASSERT_EQ(bands.size(), 1U);
    const auto commands = test::parsePath(bands[0]);
    // A run of 4 points gives 4 + 4 + 1 = 9 commands and one of 5 points gives 11; a break in the
    // band would need a further move command.
    EXPECT_EQ(commands.size(), 2 * run.points + 1);  // upper edge, lower edge back, Z
  }
}

// Builds one report on each side of the limit, from a run of 4 points and one with at least 40,
// and checks that each has its own layout and lacks the other's.
TEST(Report, ManyPointsComeAsAGridOfSmallChartsLinkedToLargeOnes) {
  // Up to 12 points the large charts stand in the page; beyond, small ones link to them.
  const Report few = buildReport(readRun(test::fixture("phys-03")));
  EXPECT_NE(few.html.find("<div class=\"chart\" id=\"point-4\">\n<svg"), std::string::npos);
  EXPECT_EQ(few.html.find("<div class=\"grid\">"), std::string::npos);

  const fs::path example = fs::path(SOLBOUND_SOURCE_DIR) / "tests" / "data" / "example-run";
  const Report many = buildReport(readRun(example / "mode0"));
  EXPECT_NE(many.html.find("<div class=\"grid\">"), std::string::npos);
  EXPECT_EQ(many.html.find("<div class=\"chart\" id=\"point-"), std::string::npos);
  for (const std::string point : {"1", "40"}) {
    // Pads the number to three digits as the chart files do: "1" becomes report/point-001.svg and
    // "40" becomes report/point-040.svg. The anchor id keeps the plain number.
    const std::string file =
        "report/point-0" + std::string(point.size() == 1 ? "0" : "") + point + ".svg";
    EXPECT_NE(many.html.find("<a id=\"point-" + point + "\" href=\"" + file + "\"><svg"),
              std::string::npos)
        << file;
  }
  // The large charts are the chart files.
  const auto large = std::find_if(many.charts.begin(), many.charts.end(),
                                  [](const ChartFile& c) { return c.name == "point-040.svg"; });
  // Chart names are held without the report/ folder that the links carry. The assertion ends the
  // test before the end iterator could be dereferenced.
  ASSERT_NE(large, many.charts.end());
  EXPECT_NE(large->svg.find("width=\"520\""), std::string::npos);
  EXPECT_NE(large->svg.find("class=\"polar-bounds\""), std::string::npos);
}

TEST(Report, TheSmallChartsShareOneScale) {
  // Regions from 0.041 to 0.054 wide: each small chart's rectangle of bounds is as many pixels
  // wide per unit of the real part as every other's (each fitted on its own, they would differ
  // by a third).
  const fs::path example = fs::path(SOLBOUND_SOURCE_DIR) / "tests" / "data" / "example-run";
  const FinishedRun run = readRun(example / "mode0");
  // The shared span depends on the widest need among the charts, so every chart has to be drawn
  // before the first thumbnail.
  std::vector<RegionChart> charts;
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    charts.push_back(drawRegionChart(run.points[i], i + 1, run.mode));
  }
  const double span = commonThumbnailSpan(charts);
  // The span is a divisor below, so zero must stop the test here.
  ASSERT_GT(span, 0.0);
  double smallest = 1e300;
  double largest = 0.0;
  for (std::size_t i = 0; i < charts.size(); ++i) {
    const std::string svg = drawRegionThumbnail(charts[i], run.points[i], i + 1, span).element();
    const std::size_t rect = svg.find("class=\"bounds-rectangle\"");
    ASSERT_NE(rect, std::string::npos);
    // Searches backwards from the class attribute, so the rectangle's width must be written before
    // its class. The 7 skips the characters of the attribute's name, equals sign and opening
    // quote; stod then stops at the closing quote.
    const std::size_t width = svg.rfind("width=\"", rect) + 7;
    const double pixels = std::stod(svg.substr(width));
    const auto& r = run.points[i].rectangular.values;
    // The first three values are the real part's value, lower bound and upper bound, so the
    // divisor is the width of the region in units of the real part.
    const double scale = pixels / (r[2].value - r[1].value);
    smallest = std::min(smallest, scale);
    largest = std::max(largest, scale);
    // With a span of 0.06 the scale is 120 / 0.06 = 2000 pixels per unit, so a region 0.041 wide
    // is drawn 82 pixels wide. The tolerance of 0.2 percent leaves room for coordinates rounded in
    // the SVG text.
    EXPECT_NEAR(scale, 120.0 / span, 120.0 / span * 2e-3) << i;  // the 120-pixel frame
  }
  // Two scales at opposite ends of that tolerance differ by a factor of 1.002 / 0.998, about
  // 1.004, which still passes.
  EXPECT_LT(largest / smallest, 1.005);
  const std::string html = buildReport(run).html;
  EXPECT_NE(html.find("Every small chart has the same scale: its frame is "), std::string::npos);
}

// Draws the same run twice, changing one point in memory between the two, so that nothing but the
// size of the data decides between the zoomed and the full view.
TEST(Report, SmithChartZoomsToTheDataAndKeepsTheUnitCircleWhereTheyReachIt) {
  const fs::path example = fs::path(SOLBOUND_SOURCE_DIR) / "tests" / "data" / "example-run";
  FinishedRun run = readRun(example / "mode0");  // |Γ| up to about 0.35
  std::string smith = buildReport(run).html;
  EXPECT_NE(smith.find("Zoomed to the data"), std::string::npos);
  // One value of modulus 0.95: the whole unit circle, 2.24 wide, in the 500-pixel square.
  run.points[0].rectangular.values[0].value = -0.95;
  // Entry 3 is the imaginary part. At zero it leaves the modulus at exactly the 0.95 set in the
  // real part.
  run.points[0].rectangular.values[3].value = 0.0;
  smith = buildReport(run).html;
  EXPECT_EQ(smith.find("Zoomed to the data"), std::string::npos);
  // A radius of 1 in a view 2.24 wide and 500 pixels across is 500 / 2.24 = 223.21 pixels.
  EXPECT_NE(smith.find("r=\"223.21\" class=\"unit-circle\""), std::string::npos);
}

// Compares an impedance run with a reflection run: ohms and degrees belong to the first, while the
// reflection coefficient is drawn without a unit.
TEST(Report, UnitsFollowTheResultMode) {
  const Report impedance = buildReport(readRun(test::fixture("phys-22")));
  EXPECT_NE(impedance.html.find(">Re Z (\u03a9)</text>"), std::string::npos);
  EXPECT_NE(impedance.html.find(">|Z| (\u03a9)</text>"), std::string::npos);
  EXPECT_NE(impedance.html.find(">arg Z (\u00b0)</text>"), std::string::npos);
  EXPECT_NE(impedance.html.find("Point 1: uncertainty region at 500.00 MHz"), std::string::npos);
  // Frequencies that reach 1000 MHz are drawn in GHz, below in MHz.
  EXPECT_NE(impedance.html.find(">Frequency (GHz)</text>"), std::string::npos);
  // The closing text tag limits the search to chart labels. The results table keeps its heading in
  // MHz, and so does the title of a point's chart.
  EXPECT_EQ(impedance.html.find(">Frequency (MHz)</text>"), std::string::npos);
  const Report reflection = buildReport(readRun(test::fixture("phys-03")));
  EXPECT_NE(reflection.html.find(">Frequency (MHz)</text>"), std::string::npos);
  EXPECT_NE(reflection.html.find(">Re \u0393</text>"), std::string::npos);
  EXPECT_NE(reflection.html.find(">|\u0393|</text>"), std::string::npos);
  EXPECT_NE(reflection.html.find("class=\"unit-circle\""), std::string::npos);
  EXPECT_EQ(reflection.html.find("\u03a9"), std::string::npos);
}

// Damages a copy of a good run and expects status 1, one line that begins with the offending
// file's path, and no trace of a report.
TEST(Report, FailureWritesOneLineAndNothingElse) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*damage)(const fs::path&);
    const char* file;
  };
  const Case cases[] = {
      {"missing summary", [](const fs::path& d) { fs::remove(d / "PTEVO.TXT"); }, "PTEVO.TXT"},
      {"malformed arc file",
       [](const fs::path& d) { writeFile(d / "2500A.TXT", readFile(d / "2500A.TXT").substr(5)); },
       "2500A.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRunDir dir;
    copyFixture("phys-22", dir.path());
    c.damage(dir.path());
    // Taken after the damage, so the comparison below sees just what the program did.
    const auto before = snapshot(dir.path());
    const Outcome outcome = plot({dir.path().string()});
    EXPECT_EQ(outcome.status, 1);
    const std::string prefix = "solbound-plot: " + (dir.path() / c.file).generic_string() + ": ";
    EXPECT_TRUE(outcome.err.starts_with(prefix)) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_TRUE(outcome.err.ends_with("\n"));
    EXPECT_EQ(snapshot(dir.path()), before);
    // Snapshots list files, not folders, so an empty report folder left behind would escape the
    // check above. Counting the directory's entries finds it; this works because the fixture has
    // no subfolders.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(before.size()));
  }
}

// The first pass leaves a complete report. The second fails on a removed arc file and must not
// have replaced or deleted any of that report by then.
TEST(Report, FailureLeavesAnEarlierReportAsItWas) {
  ScopedRunDir dir;
  copyFixture("phys-22", dir.path());
  ASSERT_EQ(plot({dir.path().string()}).status, 0);
  fs::remove(dir.path() / "500A.TXT");
  const auto before = snapshot(dir.path());
  EXPECT_EQ(plot({dir.path().string()}).status, 1);
  EXPECT_EQ(snapshot(dir.path()), before);
}

TEST(Report, ReplacesTheChartsOfAnEarlierReport) {
  ScopedRunDir dir;
  copyFixture("phys-22", dir.path());
  fs::create_directory(dir.path() / "report");
  // The run has two points, so nothing in the new report overwrites a chart numbered 99; it
  // disappears only if old charts are cleared.
  writeFile(dir.path() / "report" / "point-099.svg", "left by an earlier run");
  writeFile(dir.path() / "report.html", "old");
  ASSERT_EQ(plot({dir.path().string()}).status, 0);
  EXPECT_FALSE(fs::exists(dir.path() / "report" / "point-099.svg"));
  EXPECT_TRUE(fs::exists(dir.path() / "report" / "point-002.svg"));
  EXPECT_NE(readFile(dir.path() / "report.html"), "old");
}

// The conversion must give exact decimal digits, which moving the decimal point six places
// achieves: 1500.25 becomes 1500250000. Going through floating point could show rounding errors.
TEST(Report, ResultsFrequenciesInHertzExactlyFromTheMegahertzText) {
  struct Case {
    const char* megahertz;
    const char* hertz;
  };
  // Further cases: 0.0000001 keeps one decimal after the shift, negative zero loses its sign, and
  // text with an exponent or without digits gives NaN.
  for (const Case& c : {Case{"1500.25", "1500250000"}, Case{"0.050", "50000"},
                        Case{"12345.0", "12345000000"}, Case{"1234.567", "1234567000"},
                        Case{"-5.50", "-5500000"}, Case{"0.0000001", "0.1"}, Case{"7", "7000000"},
                        Case{"-0.0", "0"}, Case{"1e3", "NaN"}, Case{"", "NaN"}, Case{".", "NaN"}}) {
    EXPECT_EQ(megahertzTextInHertz(c.megahertz), c.hertz) << c.megahertz;
  }
}

// Bounds are rounded away from the value so that the printed interval still contains the computed
// one, with four decimals.
TEST(Report, PhaseBoundsInDegreesRoundedOutwardButNotPastAFullTurn) {
  constexpr double kRad = std::numbers::pi / 180.0;
  struct Case {
    double radians;
    Rounding rounding;
    const char* text;
  };
  // The float nearest 2 pi is about 360.00001 degrees, which rounded up would read 360.0001; the
  // text must stay at the full turn. Likewise, an excess of a millionth of a degree over 10 does
  // not lift the bound, whereas 0.00004 does.
  for (const Case& c : {Case{6.2831855, Rounding::kUp, "360.0000"},  // 2 pi as a float
                        Case{-3.1415927, Rounding::kDown, "-180.0000"},
                        Case{10.00004 * kRad, Rounding::kUp, "10.0001"},
                        Case{10.00004 * kRad, Rounding::kDown, "10.0000"},
                        Case{10.00004 * kRad, Rounding::kNearest, "10.0000"},
                        Case{-10.00004 * kRad, Rounding::kDown, "-10.0001"},
                        Case{10.000001 * kRad, Rounding::kUp, "10.0000"},
                        Case{std::nan(""), Rounding::kUp, "NaN"}}) {
    EXPECT_EQ(phaseDegreesText(c.radians, c.rounding), c.text) << c.radians;
  }
}

// Separates three outcomes: refused arguments give status 2 and the usage line, a bad directory
// gives status 1 without it, and the two information options print to standard output with status
// 0.
TEST(Report, CommandLine) {
  ScopedRunDir dir;
  const std::string usage =
      "usage: solbound-plot [--monte-carlo N [--seed S]] [DIR] | --help | --version\n";
  struct Refused {
    std::vector<std::string> arguments;
    std::string message;
  };
  // Each message is compared whole. The last case shows that a bad seed is reported even though it
  // precedes the option it depends on.
  for (const Refused& c : std::vector<Refused>{
           {{"a", "b"}, "expects at most one directory, the run's"},
           {{"--colour"}, "unknown option '--colour'"},
           {{"--monte-carlo"}, "--monte-carlo needs a number"},
           {{"--monte-carlo", "0"},
            "--monte-carlo takes a whole number from 1 to 10000000, not '0'"},
           {{"--monte-carlo", "1e3"},
            "--monte-carlo takes a whole number from 1 to 10000000, not '1e3'"},
           {{"--seed", "5"}, "--seed is for the draws of --monte-carlo"},
           {{"--seed", "-1", "--monte-carlo", "10"}, "--seed takes a whole number, not '-1'"}}) {
    const Outcome refused = plot(c.arguments);
    EXPECT_EQ(refused.status, 2) << c.message;
    EXPECT_EQ(refused.err, "solbound-plot: " + c.message + "\n" + usage);
  }
  // The path is relative, so the test needs a working directory without an entry of that name. The
  // message repeats the path as it was given.
  const Outcome notDirectory = plot({"no-such-run"});
  EXPECT_EQ(notDirectory.status, 1);
  EXPECT_EQ(notDirectory.err, "solbound-plot: no-such-run: not a directory\n");
  const Outcome help = plot({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with(usage)) << help.out;
  EXPECT_NE(help.out.find("--monte-carlo N"), std::string::npos);
  const Outcome version = plot({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "solbound-plot " SOLBOUND_VERSION_TEXT "\n");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace solbound::plot
