// Journals that a run did not write: a folder that arrives from elsewhere (an archive, a share)
// may hold any .solbound.jnl, checksum and all. Applying one writes only the names a run
// writes, at most the files of the point limit; anything else is refused with the journal left
// as it is and nothing written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "faultSupport.hpp"
#include "files/journalImage.hpp"
#include "files/resultSet.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

namespace fs = std::filesystem;
using namespace journalLayout;

/// A sealed image of `names` (each holding a line of text) in `state`.
std::string imageOf(const std::vector<std::string>& names, std::string_view state = kComplete) {
  // Names go in as given, unchecked here, which is how the cases below get names a run would not
  // use into a sealed image.
  ResultSet results(kMaxFrequencyPoints);
  for (const std::string& name : names) results.addFile(name, "a crafted line\r\n");
  const std::span<const char> image = results.seal();
  // The span does not own its bytes and `results` ends with this function, so the image is copied
  // before it is returned.
  std::string bytes(image.data(), image.size());
  // The state is overwritten after sealing and the checksum is not recomputed here. `state` has to
  // be exactly 8 characters, or every byte behind it would shift.
  bytes.replace(kStateOffset, 8, state);
  return bytes;
}

/// The image with its size field and checksum made to fit its bytes again.
std::string resealed(std::string bytes) {
  // The size is stored first because the checksum call is handed the whole image, size field
  // included. Call this after the last edit; a later change would leave the checksum stale.
  storeLittle(bytes.data() + kSizeOffset, 8, bytes.size());
  storeLittle(bytes.data() + kChecksumOffset, 8,
              imageChecksum(std::span<const char>(bytes.data(), bytes.size())));
  return bytes;
}

std::vector<std::string> manyPointNames(int count) {
  // Names run from 1R.TXT to `count`R.TXT, all distinct and of the accepted form, so with 1004 of
  // them only the number of files, one above 1003, can be the cause of refusal.
  std::vector<std::string> names;
  for (int k = 1; k <= count; ++k) names.push_back(std::to_string(k) + "R.TXT");
  return names;
}

// `reason` is the part of the console message that tells this refusal from the others; `what` only
// labels a failed check.
struct ForeignCase {
  const char* what;
  std::string journal;
  const char* reason;
};

std::vector<ForeignCase> foreignCases() {
  std::string namePastEnd = imageOf({"RTEVO.TXT"});
  // The name's length runs past the image's end.
  storeLittle(namePastEnd.data() + kHeaderSize + 4, 2, 60);
  // Only 20 bytes stay behind the record header while the name claims 60.
  namePastEnd.resize(kHeaderSize + kRecordHeaderSize + 20);
  std::string dataPastEnd = imageOf({"RTEVO.TXT"});
  // The record's data length becomes 1000, though the text stored is 16 bytes.
  storeLittle(dataPastEnd.data() + kHeaderSize, 4, 1000);
  std::string trailing = imageOf({"RTEVO.TXT"}) + std::string(5, 'x');
  // The three malformed images are resealed so that size and checksum fit, leaving the record
  // layout as what is refused. The label cases sit just outside the accepted form: 2147483648 is
  // one more than a signed 32-bit number holds, and 010 and -0 are second spellings of 10 and 0.
  return {
      {"the settings", imageOf({"RTEVO.TXT", "INPUT.TXT"}), "it names \"INPUT.TXT\""},
      {"a script", imageOf({"run.sh"}), "it names \"run.sh\""},
      {"a reading file", imageOf({"ME.ME"}), "it names \"ME.ME\""},
      {"a name with a newline", imageOf({"10R.TXT\n"}), "it names \"10R.TXT\\x0A\""},
      {"the journal itself", imageOf({".solbound.jnl"}), "it names \".solbound.jnl\""},
      {"a leading zero", imageOf({"010R.TXT"}), "it names \"010R.TXT\""},
      {"minus zero", imageOf({"-0A.TXT"}), "it names \"-0A.TXT\""},
      {"a label beyond 32 bits", imageOf({"2147483648R.TXT"}), "it names \"2147483648R.TXT\""},
      {"a path", imageOf({"../10R.TXT"}), "it names \"../10R.TXT\""},
      {"a duplicate", imageOf({"10R.TXT", "RTEVO.TXT", "10R.TXT"}), "it names 10R.TXT twice"},
      {"more files than a run writes", imageOf(manyPointNames(1004)), "more than 1003 files"},
      {"a name past the end", resealed(namePastEnd), "runs past the image's end"},
      {"bytes past the end", resealed(dataPastEnd), "runs past the image's end"},
      {"bytes after the last record", resealed(trailing), "runs past the image's end"},
      {"a run stopped while writing", imageOf({"INPUT.TXT"}, kWriting), "it names \"INPUT.TXT\""},
  };
}

TEST(ForeignJournal, IsRefusedWithNothingWritten) {
  for (const ForeignCase& c : foreignCases()) {
    // A plain run meets the journal too, so both ways of starting must refuse it with the same
    // message.
    for (const bool recover : {true, false}) {
      test::ScopedRunDir dir;
      // With a full set of inputs in place, the journal is what keeps the plain run from
      // completing.
      test::copyThreePoints(dir.path());
      // Several of the images carry RTEVO.TXT with other text, so an image applied up to its bad
      // record would show here.
      test::writeFile(dir / "RTEVO.TXT", "an earlier line\r\n");
      test::writeFile(dir / ".solbound.jnl", c.journal);
      const auto before = test::resultFiles(dir.path());
      // The console file lies beside the folder, so it cannot appear among the files compared.
      const std::string out = dir.path().string() + ".out";
      const std::string command = std::string("'") + SOLBOUND_EXECUTABLE + "'" +
                                  (recover ? " --recover '" : " '") + dir.path().string() +
                                  "' > '" + out + "' 2>&1";
      const int raw = std::system(command.c_str());
      const std::string console = test::readFile(out);
      fs::remove(out);
      const std::string context =
          std::string(c.what) + (recover ? ", --recover: " : ": ") + console;
      EXPECT_EQ(WEXITSTATUS(raw), 3) << context;
      EXPECT_NE(console.find(".solbound.jnl is not a journal that a run writes: "),
                std::string::npos)
          << context;
      EXPECT_NE(console.find(c.reason), std::string::npos) << context;
      EXPECT_NE(console.find("; nothing of it was applied (move it away to run here); nothing was "
                             "replaced\n"),
                std::string::npos)
          << context;
      EXPECT_EQ(test::resultFiles(dir.path()), before) << context;
      // `resultFiles` leaves out the journal and the inputs, so these are compared on their own.
      EXPECT_EQ(test::readFile(dir / ".solbound.jnl"), c.journal) << context;
      EXPECT_EQ(test::readFile(dir / "INPUT.TXT"),
                test::readFile(fs::path(SOLBOUND_SOURCE_DIR) /
                               "tests/data/driver/three-points/INPUT.TXT"))
          << context;
      EXPECT_FALSE(fs::exists(dir / "run.sh")) << context;
    }
  }
}

TEST(ForeignJournal, JournalOfRunNamesIsApplied) {
  test::ScopedRunDir dir;
  // The labels cover a negative number and zero as well as a plain one. The folder holds no
  // inputs: recovery works from the journal alone.
  test::writeFile(dir / ".solbound.jnl", imageOf({"RTEVO.TXT", "-5A.TXT", "0R.TXT", "2450R.TXT"}));
  const std::string err = dir.path().string() + ".err";
  const std::string command = std::string("'") + SOLBOUND_EXECUTABLE + "' --recover '" +
                              dir.path().string() + "' 2> '" + err + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  // Comparing the whole text also shows that nothing else was written to standard error.
  EXPECT_EQ(test::readFile(err),
            "solbound: finished replacing the 4 result files of an interrupted run\n");
  fs::remove(err);
  for (const char* name : {"RTEVO.TXT", "-5A.TXT", "0R.TXT", "2450R.TXT"}) {
    EXPECT_EQ(test::readFile(dir / name), "a crafted line\r\n") << name;
  }
}

TEST(RunFileNames, AreTheNamesOfAPointsFilesAndTheFixedOnes) {
  // Both ends of the signed 32-bit range are accepted, and the list below has the first number
  // beyond each.
  for (const char* name : {"RTEVO.TXT", "PTEVO.TXT", "TEMP.TXT", "0R.TXT", "7A.TXT", "-5R.TXT",
                           "2147483647A.TXT", "-2147483648R.TXT"}) {
    EXPECT_TRUE(isRunFileName(name)) << name;
  }
  // Matching is exact: letter case, surrounding spaces, a plus sign, a leading zero or a missing
  // number each make a name foreign.
  for (const char* name : {"", "R.TXT", "-R.TXT", "+5R.TXT", "05R.TXT", "-0R.TXT", "5r.txt",
                           "5B.TXT", "5R.TXT ", " 5R.TXT", "2147483648R.TXT", "-2147483649A.TXT",
                           "1.5R.TXT", "ME.ME", "INPUT.TXT", ".solbound.jnl", "RTEVO.TXT/"}) {
    EXPECT_FALSE(isRunFileName(name)) << name;
  }
}

}  // namespace
}  // namespace solbound
