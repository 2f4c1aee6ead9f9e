// Input files that are not ordinary text files: a source that never ends, a file too large to be
// a reading file, a directory. Each is refused like other bad input, before any result file is
// opened, instead of exhausting memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "faultSupport.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

namespace fs = std::filesystem;

TEST(InputSource, UnusableSourcesAreInputFailures) {
  struct Case {
    const char* file;
    const char* kind;
    const char* message;
  };
  const Case cases[] = {
      {"ME.ME", "endless",
       "solbound: ME.ME: cannot be read: it is a character device, not a regular file\n"},
      {"SH.SC", "oversized", "solbound: SH.SC: cannot be read: File too large\n"},
      {"INPUT.TXT", "directory", "solbound: INPUT.TXT: cannot be read: Is a directory\n"},
  };
  for (const Case& c : cases) {
    test::ScopedWorkDir dir;
    test::copyThreePoints();
    fs::remove(c.file);
    const std::string kind = c.kind;
    if (kind == "endless") {
      if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero on this system";
      fs::create_symlink("/dev/zero", c.file);
    } else if (kind == "oversized") {
      // A sparse file just over the limit: nothing is written to disk.
      test::writeFile(c.file, "  150.00 -1.1375E+1 -4.198E+1\n\n");
      fs::resize_file(c.file, (std::uintmax_t{64} << 20) + 1);
    } else {
      fs::create_directory(c.file);
    }
    const test::RunResult r = test::runSolbound();
    EXPECT_EQ(r.status, 1) << c.kind;
    EXPECT_EQ(r.console, c.message) << c.kind;
    EXPECT_FALSE(fs::exists("RTEVO.TXT")) << c.kind;
    EXPECT_FALSE(fs::exists("150R.TXT")) << c.kind;
  }
}

}  // namespace
}  // namespace solbound
