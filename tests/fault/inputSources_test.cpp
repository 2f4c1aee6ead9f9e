// Input files that are not ordinary text files: a source that never ends, a file too large to be
// a reading file, a directory, a FIFO (refused at once, never waited on). Each is refused like
// other bad input, before any result file is opened, instead of exhausting memory.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <sys/stat.h>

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
    test::ScopedRunDir dir;
    test::copyThreePoints(dir.path());
    const fs::path file = dir / c.file;
    fs::remove(file);
    const std::string kind = c.kind;
    if (kind == "endless") {
      if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero on this system";
      fs::create_symlink("/dev/zero", file);
    } else if (kind == "oversized") {
      // A sparse file just over the limit: nothing is written to disk.
      test::writeFile(file, "  150.00 -1.1375E+1 -4.198E+1\n\n");
      fs::resize_file(file, (std::uintmax_t{64} << 20) + 1);
    } else {
      fs::create_directory(file);
    }
    const test::RunResult r = test::runSolbound(dir.path());
    EXPECT_EQ(r.status, 1) << c.kind;
    EXPECT_EQ(r.console, c.message) << c.kind;
    EXPECT_FALSE(fs::exists(dir / "RTEVO.TXT")) << c.kind;
    EXPECT_FALSE(fs::exists(dir / "150R.TXT")) << c.kind;
  }
}

TEST(InputSource, SpecialFilesAreRefusedWithoutWaiting) {
  struct Case {
    const char* file;
    const char* kind;
    const char* message;
  };
  const Case cases[] = {
      {"ME.ME", "FIFO", "solbound: ME.ME: cannot be read: it is a FIFO, not a regular file\n"},
      {"INPUT.TXT", "FIFO",
       "solbound: INPUT.TXT: cannot be read: it is a FIFO, not a regular file\n"},
      {"SH.SC", "device",
       "solbound: SH.SC: cannot be read: it is a character device, not a regular file\n"},
  };
  for (const Case& c : cases) {
    test::ScopedRunDir dir;
    test::copyThreePoints(dir.path());
    const fs::path file = dir / c.file;
    fs::remove(file);
    if (std::string(c.kind) == "FIFO") {
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    } else {
      fs::create_symlink("/dev/zero", file);
    }
    const auto start = std::chrono::steady_clock::now();
    const test::RunResult r = test::runSolbound(dir.path());
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
              10.0);
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_EQ(r.console, c.message) << c.file;
    EXPECT_TRUE(test::resultFiles(dir.path()).empty()) << c.file;
  }
}

}  // namespace
}  // namespace solbound
