/*
 * Drives runImport end to end through the file system: each test puts four small reading files
 * (short, open, load, device) into its own ScopedRunDir, calls the importer through run, and
 * compares exit status, both output streams and the files written. The expected statuses fall into
 * four groups: 0 for success, 1 for input or an INPUT.TXT that is refused, 2 for a bad command
 * line and 3 for output that cannot be written. The messages are mostly compared in full, so a
 * change of wording in the importer has to be made here too. Where a refusal must leave nothing
 * behind, a test also checks that the output files are absent, which means something only if no
 * earlier run in the same folder made them.
 */
#include "importer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testSupport.hpp"

namespace solbound::importer {
namespace {

using test::readFile;
using test::ScopedRunDir;
using test::writeFile;

// What one call of run leaves behind: the exit status and the two streams, with the folder's path
// already cut out of both texts.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

/// Removes every `prefix` from `text`.
std::string without(std::string text, const std::string& prefix) {
  // The search resumes at the place of the erased match, not after it, because the text that
  // followed has moved up to that place. The prefix must not be empty: an empty one is found at
  // the same place again and again, and the loop would not end.
  for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) {
    text.erase(at, prefix.size());
  }
  return text;
}

/// Runs the importer on the files of `dir`: every file and folder argument is taken in `dir`
/// (the output folder "." too, when none is given), and `dir` is left out of what it says, so
/// that the messages read as for names relative to the working directory.
Outcome run(const ScopedRunDir& dir, std::vector<std::string> args) {
  // The trailing slash belongs to the prefix, so that a message about base + "./INPUT.TXT" is
  // reduced to "./INPUT.TXT". The arguments are taken by value, so a caller can run the same list
  // again without the folder being put in front twice.
  const std::string base = dir.path().string() + "/";
  bool folderGiven = false;
  // Stops one short of the end, so an option in last place with no value after it reaches the
  // importer unchanged. Only the form with a separate value is rewritten; "--dir=out" would pass
  // as it is and would not count as a given folder.
  for (std::size_t k = 0; k + 1 < args.size(); ++k) {
    const std::string& option = args[k];
    if (option == "--short" || option == "--open" || option == "--load" || option == "--device" ||
        option == "--dir") {
      folderGiven = folderGiven || option == "--dir";
      args[k + 1] = base + args[k + 1];
      // Steps over the value just rewritten, so that a value which looks like an option is not
      // treated as one.
      ++k;
    }
  }
  // Help and version requests are recognised in first place only and are passed on alone. Every
  // other list without a folder, the empty one included, gets "--dir" in front, so nothing is
  // written to the real working directory.
  const bool asks = !args.empty() && (args[0] == "--help" || args[0] == "--version");
  if (!folderGiven && !asks) args.insert(args.begin(), {"--dir", base + "."});
  std::ostringstream out;
  std::ostringstream err;
  const int status = runImport(args, out, err);
  return {status, without(out.str(), base), without(err.str(), base)};
}

/// A raw one-port file in MHz and RI with `count` points from 10 MHz in 10 MHz steps.
std::string rawFile(int count, double firstMhz = 10.0, double re = 0.5) {
  // With the default values each reading is 0.5 - 0.25j: the magnitude is 0.5590, so -5.0515 dB,
  // and the phase is -26.565 degrees, or 333.435 when placed from 0 to 360. These are the
  // -5.0515E+0 and 3.3343E+2 expected further down.
  std::string text = "# MHz S RI R 50\n";
  for (int i = 0; i < count; ++i) {
    text += std::to_string(firstMhz + 10.0 * i) + " " + std::to_string(re) + " -0.25\n";
  }
  return text;
}

// All four files get the same content, so they share one frequency grid and a test can then spoil
// just the one it is about.
void writeFourFiles(const ScopedRunDir& dir, int count) {
  for (const char* name : {"s.s1p", "o.s1p", "l.s1p", "d.s1p"}) {
    writeFile(dir / name, rawFile(count));
  }
}

// The order matters: the device file is the last element, index 7, and one test replaces it by
// that index in a list laid out the same way.
const std::vector<std::string> kFour = {"--short", "s.s1p", "--open",   "o.s1p",
                                        "--load",  "l.s1p", "--device", "d.s1p"};

// The extra arguments come after the four files, so a second "--short" is a repetition and a lone
// "--digits" really is the end of the command line.
std::vector<std::string> withFour(std::vector<std::string> extra) {
  std::vector<std::string> args = kFour;
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// A folder that was never made counts as empty, since a refused run need not have created it. The
// existence test has to come first, because is_empty throws for a path that does not exist.
bool directoryIsEmpty(const std::filesystem::path& dir) {
  return !std::filesystem::exists(dir) || std::filesystem::is_empty(dir);
}

TEST(RunImport, RefusesABadCommandLineWithStatus2AndWritesNothing) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Cases about a template setting's value also give --template, so that the value is what gets
  // refused and not the missing --template. The file x.s1p does not exist, yet the expected
  // message is about the repeated option: the command line is judged before any file is read.
  const Case cases[] = {
      {{}, "--short FILE is required"},
      {{"--short", "s.s1p", "--open", "o.s1p", "--load", "l.s1p"}, "--device FILE is required"},
      {withFour({"extra"}), "unexpected argument 'extra'"},
      {withFour({"--colour", "red"}), "unknown option '--colour'"},
      {withFour({"--colour=red"}), "unknown option '--colour'"},
      {withFour({"-t"}), "unknown option '-t'"},
      {withFour({"--signed-phase", "--positive-phase"}),
       "--signed-phase and --positive-phase name two phase ranges; give one"},
      {withFour({"--short", "x.s1p"}), "--short is given more than once"},
      {withFour({"--digits"}), "--digits needs a value"},
      {withFour({"--digits", "5"}), "--digits '5' is not a number of decimals from 1 to 4"},
      {withFour({"--digits=0"}), "--digits '0' is not a number of decimals from 1 to 4"},
      {withFour({"--template", "--mode", "2"}), "--mode '2' is not 0 or 1"},
      {withFour({"--mode", "1"}), "--mode applies to the INPUT.TXT template; add --template"},
      {withFour({"--force"}), "--force applies to the INPUT.TXT template; add --template"},
      {withFour({"--load-radius", "0.1"}),
       "--load-radius applies to the INPUT.TXT template; add --template"},
      {withFour({"--template", "--short-phase", "-1"}),
       "--short-phase '-1' is not a non-negative number"},
      {withFour({"--template", "--open-deviation=1,5"}),
       "--open-deviation '1,5' is not a non-negative number"},
      {withFour({"--thin=yes"}), "--thin takes no value"},
  };
  // One folder with four good files serves all cases, so only the command line can be at fault,
  // and the two checks after the loop cover every case at once.
  ScopedRunDir dir;
  writeFourFiles(dir, 3);
  for (const Case& c : cases) {
    const Outcome outcome = run(dir, c.args);
    EXPECT_EQ(outcome.status, 2) << c.message;
    // The pointer to --help ends the messages about the command line; the messages for status 1
    // and 3 do not carry it.
    EXPECT_EQ(outcome.err, std::string("solbound-import: ") + c.message + " (see --help)\n");
    EXPECT_EQ(outcome.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "ME.ME"));
  EXPECT_FALSE(std::filesystem::exists(dir / "INPUT.TXT"));
}

TEST(RunImport, HelpGoesToStdoutWithStatus0AndNeedsNoFiles) {
  ScopedRunDir dir;
  const Outcome outcome = run(dir, {"--help"});
  EXPECT_EQ(outcome.status, 0);
  // rfind with start position 0 can match only at the very beginning, so this asks whether the
  // text starts with the usage line.
  EXPECT_EQ(outcome.out.rfind("usage: solbound-import --short FILE", 0), 0U);
  EXPECT_NE(outcome.out.find("--thin"), std::string::npos);
  EXPECT_EQ(outcome.err, "");
  EXPECT_TRUE(directoryIsEmpty(dir.path()));
}

TEST(RunImport, VersionGoesToStdoutWithStatus0) {
  ScopedRunDir dir;
  const Outcome outcome = run(dir, {"--version"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, std::string("solbound-import ") + SOLBOUND_VERSION + "\n");
  EXPECT_TRUE(directoryIsEmpty(dir.path()));
}

// Each case has its own folder, with three good files and one device file that is refused for a
// single reason.
TEST(RunImport, RefusesInputWithStatus1NamingFileAndFrequencyAndWritesNothing) {
  struct Case {
    const char* what;
    std::string device;
    const char* message;
  };
  // The expected numbers follow from the data. Keeping one point in 2 of 501 leaves indices 0, 2,
  // ..., 500, which is 251 points. 10.5 MHz against 10 MHz is 5 percent apart, far beyond 1 ppm. A
  // magnitude of 0 has a logarithm of minus infinity. A two-port line holds a frequency and four
  // pairs, 9 numbers.
  const Case cases[] = {
      {"over the limit", rawFile(501),
       "d.s1p: 501 points; the program reads at most 500 per file (--thin keeps one point in 2, "
       "251 points)"},
      {"another grid", rawFile(3, 10.5),
       "point 1: s.s1p has 10.000000 MHz, d.s1p has 10.500000 MHz; the four files must share one "
       "frequency grid (within 1 ppm)"},
      {"zero magnitude", "# MHz S RI\n10 0 0\n20 0.5 -0.25\n30 0.5 -0.25\n",
       "d.s1p: at 10.0 MHz the dB value is -inf (a reflection magnitude of 0); it cannot be "
       "written in the reading-file layout"},
      {"two-port file", "# GHz S RI\n1 0 0 0 0 0 0 0 0\n",
       "d.s1p: line 2: a one-port data line holds a frequency and one S11 pair (3 numbers), this "
       "one 9"},
      {"impedance mode with 75 ohms", "# MHz S RI R 75\n10 0.5 -0.25\n20 0.5 -0.25\n30 0.5 -0.25\n",
       "d.s1p: the reference impedance is 75 ohms; impedance mode (result mode 1) refers the "
       "results to 50 ohms, so its readings must have a 50-ohm reference"},
  };
  for (const Case& c : cases) {
    ScopedRunDir dir;
    // The limit case needs 501 points in the other three files as well, so that the files differ
    // in nothing but the name. The literal is wrapped in a string because comparing two char
    // pointers would compare addresses, not text.
    writeFourFiles(dir, c.what == std::string("over the limit") ? 501 : 3);
    writeFile(dir / "d.s1p", c.device);
    // Mode 1 is given to all cases, but only the 75-ohm file conflicts with it; the others state
    // 50 ohms or leave the reference out, which in this file format means 50.
    const Outcome outcome = run(dir, withFour({"--dir", "out", "--template", "--mode", "1"}));
    EXPECT_EQ(outcome.status, 1) << c.what;
    EXPECT_EQ(outcome.err, std::string("solbound-import: ") + c.message + "\n") << c.what;
    EXPECT_TRUE(directoryIsEmpty(dir / "out")) << c.what;
  }
  {
    // 10.5 kHz needs four decimals of MHz; the field holds three
    ScopedRunDir dir;
    // The first point, 0.001 MHz, fits the field exactly, so the refusal names point 2. There the
    // nearest value, 0.011 for 0.0105 MHz, is almost 5 percent off, far more than the 1 ppm
    // allowed.
    const std::string text = "# Hz S RI\n1000 0.5 -0.25\n10500 0.5 -0.25\n";
    for (const char* name : {"s.s1p", "o.s1p", "l.s1p", "d.s1p"}) writeFile(dir / name, text);
    const Outcome outcome = run(dir, kFour);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "solbound-import: s.s1p: point 2: the frequency 0.010500 MHz cannot be written "
              "within 1 ppm in the 8 characters of the reading-file layout (the nearest it holds "
              "is 0.011 MHz)\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "SH.SC"));
  }
  ScopedRunDir dir;
  writeFourFiles(dir, 3);
  // The file is deleted after all four were written, so its absence is the only thing wrong.
  std::filesystem::remove(dir / "l.s1p");
  const Outcome missing = run(dir, kFour);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "solbound-import: l.s1p: cannot be read: No such file or directory\n");
}

TEST(RunImport, KeepsAnExistingInputTxtUnlessForced) {
  ScopedRunDir dir;
  writeFourFiles(dir, 3);
  writeFile(dir / "INPUT.TXT", "edited by hand\n");
  const Outcome kept = run(dir, withFour({"--template"}));
  EXPECT_EQ(kept.status, 1);
  EXPECT_EQ(kept.err, "solbound-import: ./INPUT.TXT exists and is kept; --force overwrites it\n");
  EXPECT_EQ(readFile(dir / "INPUT.TXT"), "edited by hand\n");
  // The kept INPUT.TXT stops the whole import, not just the template: the reading files are not
  // written either.
  EXPECT_FALSE(std::filesystem::exists(dir / "ME.ME"));

  // Mixes the "--mode=1" form with separate values. The settings appear in INPUT.TXT as they were
  // typed, "2.5E-2" and ".02" included, on one line in the order short deviation, load radius,
  // open deviation, short phase, open phase. The last line, 0.0005, is half a unit of the third
  // decimal asked for with --digits 3.
  const Outcome forced =
      run(dir, withFour({"--template", "--force", "--mode=1", "--digits", "3", "--short-deviation",
                         "0.005", "--load-radius", "2.5E-2", "--open-deviation", ".02",
                         "--short-phase", "0.5", "--open-phase", "2"}));
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(forced.out,
            "solbound-import: wrote SH.SC, OP.OC, LD.LD, ME.ME and INPUT.TXT with 3 points to .\n");
  EXPECT_EQ(readFile(dir / "INPUT.TXT"), "1\r\n3\r\n0.005 2.5E-2 .02 0.5 2\r\n0.0005\r\n");
}

TEST(RunImport, ThinsToTheLimitOnRequestAndWritesTheDefaultTemplate) {
  ScopedRunDir dir;
  // 1001 points do not fit the limit of 500 even when halved, since one in 2 leaves 501. One in 3
  // leaves 334, the count expected in INPUT.TXT.
  writeFourFiles(dir, 1001);
  // Neither "new" nor "new/sub" exists beforehand, so the importer has to create both levels.
  const Outcome outcome = run(dir, withFour({"--thin", "--template", "--dir", "new/sub"}));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // the phases are placed from 0 to 360 degrees, so every value keeps its four decimals
  EXPECT_EQ(readFile(dir / "new/sub/INPUT.TXT"),
            "0\r\n334\r\n0.01 0.02 0.01 1.0 1.0  (defaults: short deviation, load radius, open "
            "deviation, short phase, open phase)\r\n0.00005\r\n");
  // the last point, 10010 MHz, is wider than the summary files' frequency column
  EXPECT_EQ(outcome.err,
            "solbound-import: note: 1 of the 334 frequencies are 10 GHz or more, which the "
            "frequency column of RTEVO.TXT and PTEVO.TXT shows as asterisks; results.csv of the "
            "report (solbound-plot) keeps them\n");
  const std::string device = readFile(dir / "new/sub/ME.ME");
  // A point takes 33 characters: 8 for the frequency, 11 for the level, 10 for the phase, then two
  // CR LF pairs. The fixed length lets the second point be cut out at offset 33; it reads 40.0 MHz
  // because two points were skipped after 10.0.
  EXPECT_EQ(device.size(), 334U * 33U);
  EXPECT_EQ(device.substr(0, 33), "    10.0 -5.0515E+0 3.3343E+2\r\n\r\n");
  EXPECT_EQ(device.substr(33, 33), "    40.0 -5.0515E+0 3.3343E+2\r\n\r\n");
  EXPECT_EQ(readFile(dir / "new/sub/SH.SC"), device);
}

TEST(RunImport, WritesTheDevicesFrequenciesIntoEveryFile) {
  ScopedRunDir dir;
  // The two grids differ by 10 Hz in 100.05 MHz, well within the 1 ppm allowed, so the files are
  // accepted as one grid although their frequencies are not equal.
  writeFile(dir / "d.s1p", "# MHz S DB\n100.05 -1 10\n");
  for (const char* name : {"s.s1p", "o.s1p", "l.s1p"}) {
    writeFile(dir / name, "# Hz S DB\n100050010 -1 10\n");  // 0.1 ppm above, written 100.06 alone
  }
  ASSERT_EQ(run(dir, kFour).status, 0);
  // The level and phase are the same in all inputs, so the four outputs must agree to the last
  // character, and they do so only if the device's frequency is used for each.
  for (const char* name : {"SH.SC", "OP.OC", "LD.LD", "ME.ME"}) {
    EXPECT_EQ(readFile(dir / name), "  100.05 -1.0000E+0 1.0000E+1\r\n\r\n") << name;
  }
}

// The integer parts are 99, 100 and 100, so only points 2 and 3 collide. It is a warning and not a
// refusal: the status stays 0.
TEST(RunImport, WarnsWhenTwoPointsWouldNameTheSameResultFiles) {
  ScopedRunDir dir;
  // 99.97 keeps its own name: it is written with two decimals, not rounded up to 100.0
  const std::string text = "# MHz S DB\n99.97 -1 10\n100.2 -1 10\n100.7 -1 10\n";
  for (const char* name : {"s.s1p", "o.s1p", "l.s1p", "d.s1p"}) writeFile(dir / name, text);
  const Outcome outcome = run(dir, kFour);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "solbound-import: warning: points 2 and 3 share the integer part 100 MHz, so their "
            "per-point result files get the same name\n");
}

TEST(RunImport, UpdatesOnlyThePointCountOfAnExistingInputTxtAndSaysSo) {
  ScopedRunDir dir;
  writeFourFiles(dir, 3);
  const std::string mine = "0 ! mode\r\n\r\n  300, old count\r\n0.1 0.2 0.3 4 5\r\n0.0005\r\n";
  writeFile(dir / "INPUT.TXT", mine);
  const Outcome changed = run(dir, kFour);
  EXPECT_EQ(changed.status, 0) << changed.err;
  EXPECT_EQ(changed.out,
            "solbound-import: wrote SH.SC, OP.OC, LD.LD, ME.ME with 3 points to .\n"
            "solbound-import: ./INPUT.TXT: the point count on line 3 changed from 300 to 3; its "
            "other settings are kept\n");
  EXPECT_EQ(readFile(dir / "INPUT.TXT"),
            "0 ! mode\r\n\r\n  3, old count\r\n0.1 0.2 0.3 4 5\r\n0.0005\r\n");

  // the same count: nothing changes and nothing is said
  const Outcome same = run(dir, kFour);
  EXPECT_EQ(same.out, "solbound-import: wrote SH.SC, OP.OC, LD.LD, ME.ME with 3 points to .\n");

  // a mode or a count that is not an integer is refused before anything is written
  std::filesystem::remove(dir / "ME.ME");
  writeFile(dir / "INPUT.TXT", "\n  \n");
  EXPECT_EQ(run(dir, kFour).err,
            "solbound-import: ./INPUT.TXT: expected the result mode (an integer), found the end "
            "of the file; correct it, or write a new INPUT.TXT with --template --force\n");
  writeFile(dir / "INPUT.TXT", "0\n3.5\n");
  const Outcome refused = run(dir, kFour);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "solbound-import: ./INPUT.TXT line 2: expected the number of points (an integer), "
            "found '3.5'; correct it, or write a new INPUT.TXT with --template --force\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "ME.ME"));
}

TEST(RunImport, RefusesAReferenceOtherThan50OhmsInImpedanceModeAndWarnsOtherwise) {
  ScopedRunDir dir;
  writeFourFiles(dir, 3);
  writeFile(dir / "o.s1p", "# MHz S RI R 75\n10 0.5 -0.25\n20 0.5 -0.25\n30 0.5 -0.25\n");
  // No mode is given on the command line here, so the importer has to take it from the first line
  // of the INPUT.TXT already there: 1 refuses the 75-ohm file, and 0 further down only warns about
  // it.
  writeFile(dir / "INPUT.TXT", "1\n3\n0.01 0.02 0.01 1 1\n0.00005\n");
  const Outcome refused = run(dir, kFour);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "solbound-import: o.s1p: the reference impedance is 75 ohms; impedance mode (result "
            "mode 1) refers the results to 50 ohms, so its readings must have a 50-ohm "
            "reference\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "ME.ME"));

  writeFile(dir / "INPUT.TXT", "0\n3\n0.01 0.02 0.01 1 1\n0.0005\n");
  // Three decimals go with the factor 0.0005 in INPUT.TXT, half a unit of the third decimal, so no
  // warning about the factor joins the one about the reference.
  const Outcome warned = run(dir, withFour({"--digits", "3"}));
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(warned.err,
            "solbound-import: warning: o.s1p: the reference impedance is 75 ohms; the reflections "
            "are imported as they are, but the program takes them as referred to 50 ohms in "
            "impedance mode\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "ME.ME"));
}

/// One import of three equal readings: the first line of ME.ME and the resolution factor in
/// INPUT.TXT afterwards, and what is said on standard error.
struct ResolutionCase {
  const char* what;
  const char* imaginary;   // of every reading (whose real part is 0.5)
  const char* keptFactor;  // line 4 of an INPUT.TXT already there, or null: --template
  std::vector<std::string> extra;
  const char* deviceLine;  // the first line of ME.ME
  const char* factor;      // line 4 of INPUT.TXT afterwards
  // The whole of standard error, not a part of it, so an empty string means that nothing at all
  // may be said.
  std::string err;
};

// Twelve is three points in each of four files. The minus sign costs a decimal: "3.3343E+2" and
// "-2.657E+1" both have 9 characters. This string and those below must stay above
// kResolutionCases, which copies them while it is being initialised.
const std::string kNegativePhaseWarning =
    "solbound-import: warning: 12 negative phases were written with 3 mantissa decimals, not 4 "
    "(a degree value has 9 characters)";
// Expected only when the template is written in the same run; an INPUT.TXT already there keeps its
// own factor.
const std::string kTemplateNote =
    ", so the resolution factor in INPUT.TXT is 0.0005, half a unit of their last decimal";
const std::string kSuggestion = "; without --signed-phase all 4 are kept\n";
// The factor is read as a number and printed again, so the 0.00005 in the file shows up as 5e-05
// in the message.
const std::string kKeptFactorTooSmall =
    "solbound-import: warning: ./INPUT.TXT: the resolution factor 5e-05 is less than 0.0005, "
    "half a unit of the last of the 3 mantissa decimals written, so the bounds do not cover "
    "the readings' rounding; raise it to 0.0005\n";
// The factor must be at least half a unit of the coarsest decimal written: 0.00005 for four
// decimals, 0.0005 for three, 0.005 for two. A template gets that value, while a kept file is left
// alone and warned about if its factor is smaller. Three decimals that were asked for give no
// warning about phases, since nothing was lost against the request. Fewer digits are padded on the
// left, so the line keeps its 29 characters.
const std::vector<ResolutionCase> kResolutionCases = {
    {"positive phases", "0.25", nullptr, {}, "    10.0 -5.0515E+0 2.6565E+1", "0.00005", ""},
    {"negative phases placed from 0 to 360 degrees",
     "-0.25",
     nullptr,
     {},
     "    10.0 -5.0515E+0 3.3343E+2",
     "0.00005",
     ""},
    {"negative phases kept signed",
     "-0.25",
     nullptr,
     {"--signed-phase"},
     "    10.0 -5.0515E+0 -2.657E+1",
     "0.0005",
     kNegativePhaseWarning + kTemplateNote + kSuggestion},
    {"negative phases kept signed, three decimals asked",
     "-0.25",
     nullptr,
     {"--signed-phase", "--digits", "3"},
     "    10.0  -5.051E+0 -2.657E+1",
     "0.0005",
     ""},
    // atan2 keeps the sign of a zero imaginary part; from 0 to 360 degrees -0 becomes 0
    {"a phase of -0 from 0 to 360 degrees",
     "-0",
     nullptr,
     {"--positive-phase"},
     "    10.0 -6.0206E+0 0.0000E+0",
     "0.00005",
     ""},
    {"a phase of -0 kept signed",
     "-0",
     nullptr,
     {"--signed-phase"},
     "    10.0 -6.0206E+0 -0.000E+0",
     "0.0005",
     kNegativePhaseWarning + kTemplateNote + kSuggestion},
    // a phase just below 0 that rounds up to 360 is written as 0
    {"a phase just below 0", "-1E-17", nullptr, {}, "    10.0 -6.0206E+0 0.0000E+0", "0.00005", ""},
    {"kept factor too small",
     "-0.25",
     "0.00005",
     {"--signed-phase"},
     "    10.0 -5.0515E+0 -2.657E+1",
     "0.00005",
     kNegativePhaseWarning + kSuggestion + kKeptFactorTooSmall},
    {"kept factor large enough",
     "-0.25",
     "5E-4",
     {"--signed-phase"},
     "    10.0 -5.0515E+0 -2.657E+1",
     "5E-4",
     kNegativePhaseWarning + kSuggestion},
    {"kept factor, phases from 0 to 360 degrees",
     "-0.25",
     "0.00005",
     {},
     "    10.0 -5.0515E+0 3.3343E+2",
     "0.00005",
     ""},
    {"kept factor, two decimals asked",
     "0.25",
     "0.0005",
     {"--digits", "2"},
     "    10.0   -5.05E+0   2.66E+1",
     "0.0005",
     "solbound-import: warning: ./INPUT.TXT: the resolution factor 0.0005 is less than 0.005, "
     "half a unit of the last of the 2 mantissa decimals written, so the bounds do not cover "
     "the readings' rounding; raise it to 0.005\n"},
};

TEST(RunImport, TheResolutionFactorCoversTheCoarsestDecimalsWritten) {
  for (const ResolutionCase& c : kResolutionCases) {
    ScopedRunDir dir;
    std::string text = "# MHz S RI\n";
    for (const char* mhz : {"10", "20", "30"})
      text += std::string(mhz) + " 0.5 " + c.imaginary + "\n";
    for (const char* name : {"s.s1p", "o.s1p", "l.s1p", "d.s1p"}) writeFile(dir / name, text);
    std::vector<std::string> args = withFour(c.extra);
    // A kept INPUT.TXT already holds the right count of 3, so the import has no reason to change
    // it and its factor can be compared unchanged.
    if (c.keptFactor != nullptr) {
      writeFile(dir / "INPUT.TXT",
                std::string("0\r\n3\r\n0.01 0.02 0.01 1 1\r\n") + c.keptFactor + "\r\n");
    } else {
      args.push_back("--template");
    }
    const Outcome outcome = run(dir, args);
    EXPECT_EQ(outcome.status, 0) << c.what;
    EXPECT_EQ(outcome.err, c.err) << c.what;
    // 29 characters are one reading line without its line end: 8 for the frequency, 11 for the
    // level and 10 for the phase.
    EXPECT_EQ(readFile(dir / "ME.ME").substr(0, 29), c.deviceLine) << c.what;
    const std::string settings = readFile(dir / "INPUT.TXT");
    // Finds the start of the last line. The final CR LF begins at size - 2, so a search that may
    // start no later than size - 3 passes over it and finds the one before; adding 2 steps past
    // that pair.
    const std::size_t line4 = settings.rfind("\r\n", settings.size() - 3) + 2;
    EXPECT_EQ(settings.substr(line4), std::string(c.factor) + "\r\n") << c.what;
  }
}

TEST(RunImport, TakesTheChosenPortOfTwoPortFiles) {
  ScopedRunDir dir;
  writeFourFiles(dir, 1);
  // The pairs stand in the order S11, S21, S12, S22, so port 1 would give -1 dB at 10 degrees and
  // port 2 gives -2 dB at 20 degrees. The two differ, which shows in ME.ME which port was taken.
  writeFile(dir / "d.s2p", "# MHz S DB\n10 -1 10 -40 0 -40 0 -2 20\n");
  std::vector<std::string> args = {"--short", "s.s1p", "--open",   "o.s1p",
                                   "--load",  "l.s1p", "--device", "d.s2p"};
  const Outcome refused = run(dir, args);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "solbound-import: d.s2p: two-port data; --port 1 (S11) or --port 2 (S22) says which "
            "reflection to import\n");
  // The port number becomes the last argument, so the later cases change it through args.back().
  // Port 2 is accepted here although the other three files have one port: the refusal at the end
  // applies when all four do.
  args.insert(args.end(), {"--port", "2"});
  ASSERT_EQ(run(dir, args).status, 0);
  EXPECT_EQ(readFile(dir / "ME.ME"), "    10.0 -2.0000E+0 2.0000E+1\r\n\r\n");
  args.back() = "3";
  EXPECT_EQ(run(dir, args).err, "solbound-import: --port '3' is not 1 or 2 (see --help)\n");
  // One-port files alone hold S11 only: --port 1 takes it, --port 2 is refused.
  writeFile(dir / "d.s1p", "# MHz S DB\n10 -1 10\n");
  // Index 7 is the device file, which now has one port like the others.
  args[7] = "d.s1p";
  args.back() = "1";
  ASSERT_EQ(run(dir, args).status, 0);
  EXPECT_EQ(readFile(dir / "ME.ME"), "    10.0 -1.0000E+0 1.0000E+1\r\n\r\n");
  // Removes the result of the import just made, so that the last check proves the refusal wrote
  // nothing.
  std::filesystem::remove(dir / "ME.ME");
  args.back() = "2";
  const Outcome oneport = run(dir, args);
  EXPECT_EQ(oneport.status, 1);
  EXPECT_EQ(oneport.err,
            "solbound-import: s.s1p and the other three files are one-port files, which hold S11 "
            "alone; --port 2 chooses S22 of two-port files (leave it out for one-port files)\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "ME.ME"));
}

// The summary files' frequency column holds 9999.99 MHz at most: one line says where the
// larger frequencies are kept, and nothing is said below 10 GHz.
TEST(RunImport, SaysOnceThatFrequenciesOf10GHzOrMoreNeedTheReportsTable) {
  ScopedRunDir dir;
  for (const char* name : {"s.s1p", "o.s1p", "l.s1p", "d.s1p"}) {
    // 9.99999 GHz is 9999.99 MHz, the largest value that still fits, so two of the three points
    // are counted.
    writeFile(dir / name, "# GHz S DB\n9.99999 -1 10\n10 -1 10\n18 -1 10\n");
  }
  const Outcome wide = run(dir, kFour);
  EXPECT_EQ(wide.status, 0);
  EXPECT_EQ(wide.err,
            "solbound-import: note: 2 of the 3 frequencies are 10 GHz or more, which the "
            "frequency column of RTEVO.TXT and PTEVO.TXT shows as asterisks; results.csv of the "
            "report (solbound-plot) keeps them\n");
  for (const char* name : {"s.s1p", "o.s1p", "l.s1p", "d.s1p"}) {
    writeFile(dir / name, "# GHz S DB\n9.99999 -1 10\n");
  }
  EXPECT_EQ(run(dir, kFour).err, "");
}

TEST(RunImport, ReportsAFileThatCannotBeWrittenWithStatus3) {
  // /dev/full accepts being opened but fails every write as if the disk were full. Through the
  // link, SH.SC can be opened and the error comes only with the data, so the importer must check
  // its writes and not just the opening.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  ScopedRunDir dir;
  writeFourFiles(dir, 3);
  std::filesystem::create_symlink("/dev/full", dir / "SH.SC");
  const Outcome outcome = run(dir, kFour);
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.err, "solbound-import: ./SH.SC: cannot be written: No space left on device\n");
}

TEST(RunImport, ReportsAnUnwritableDirectoryWithStatus3) {
  ScopedRunDir dir;
  writeFourFiles(dir, 3);
  // A plain file stands where a parent folder would be needed, so creating "out" below it must
  // fail, whatever rights the user has. Only the start of the message is compared, because the
  // reason after it comes from the system.
  writeFile(dir / "plain-file", "");
  const Outcome outcome = run(dir, withFour({"--dir", "plain-file/out"}));
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.err.rfind("solbound-import: plain-file/out: cannot be created", 0), 0U)
      << outcome.err;
}

}  // namespace
}  // namespace solbound::importer
