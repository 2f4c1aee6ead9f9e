// Input files that are not ordinary text files: a source that never ends, a file too large to be
// a reading file, a directory, a FIFO (refused at once, never waited on). Each is refused like
// other bad input, before any result file is opened, instead of exhausting memory.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/runFailure.hpp"
#include "driver/runEvaluation.hpp"
#include "faultSupport.hpp"
#include "files/fileLayout.hpp"
#include "input/readRunSettings.hpp"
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

namespace solbound {
namespace {

/// Runs the program on the folder `dir` through the shell, `redirect` appended (ERR standing for
/// a file beside the folder); its status and what that file took.
std::pair<int, std::string> runWith(const test::ScopedRunDir& dir, std::string redirect) {
  const std::string errFile = dir.path().string() + ".err";
  for (std::size_t at = redirect.find("ERR"); at != std::string::npos; at = redirect.find("ERR")) {
    redirect.replace(at, 3, "'" + errFile + "'");
  }
  const std::string command =
      std::string("'") + SOLBOUND_EXECUTABLE + "' '" + dir.path().string() + "' " + redirect;
  const int raw = std::system(command.c_str());
  std::string err = test::readFile(errFile);
  std::filesystem::remove(errFile);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, err};
}

TEST(InputLimits, OverflowUnwritableConsoleAndDescriptorLimit) {
  test::ScopedRunDir dir;
  test::copyThreePoints(dir.path());
  // A bound or factor beyond single precision, or one whose products with the sensitivities
  // overflow it, is bad input, named.
  const std::pair<const char*, const char*> overflowing[] = {
      {"0\n3\n3.5e38 0.02 0.01 1 1\n5E-05\n",
       "INPUT.TXT: the short magnitude deviation is beyond the largest single-precision number"},
      {"0\n3\n0.01 0.02 0.01 1 1\n1e+400\n",
       "INPUT.TXT: the resolution factor is beyond the largest single-precision number"},
      {"1\n3\n0.01 0.02 0.01 1 1\n1e37\n",
       "INPUT.TXT: the bounds of point 1 (150.00 MHz) overflow single precision: the settings are "
       "too large for their products with the point's sensitivities (the largest is the "
       "resolution factor 1e+37)"},
  };
  for (const auto& [settings, message] : overflowing) {
    test::writeFile(dir / "INPUT.TXT", settings);
    const auto [status, err] = runWith(dir, "> ERR 2>&1");
    EXPECT_EQ(status, 1) << settings;
    EXPECT_NE(err.find(message), std::string::npos) << err;
    EXPECT_EQ(test::resultFiles(dir.path()).size(), 0U) << settings;
  }
  // An input failure whose console cannot be written says so on standard error.
  test::writeFile(dir / "INPUT.TXT", "0\n3\nnot a number\n");
  const auto [badInput, said] = runWith(dir, "> /dev/full 2> ERR");
  EXPECT_EQ(badInput, 1);
  EXPECT_NE(said.find("solbound: INPUT.TXT line 3: expected a number"), std::string::npos) << said;
  // Too few descriptors is a limit of the system, not bad input: whatever cannot be opened,
  // the journal or an input file, the run stops as an output failure.
  test::copyThreePoints(dir.path());
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' runtime needs descriptors of its own to look up types (it reads
  // /proc/self/maps), so with none left it reports every exception as a bad object.
  GTEST_SKIP() << "descriptor exhaustion is not checked under the sanitizers";
#endif
  const std::string errFile = dir.path().string() + ".err";
  for (const bool wholeRun : {true, false}) {
    const pid_t child = ::fork();
    if (child == 0) {
      const int console = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(console, 1);
      ::close(console);
      const RunFolder folder = dir.folder();  // held open before the limit, as the program does
      const int lowestFree = ::open("/dev/null", O_RDONLY);
      ::close(lowestFree);
      // The whole run gets the one descriptor of the folder's lock; INPUT.TXT alone none.
      const auto limit = static_cast<rlim_t>(lowestFree + (wholeRun ? 1 : 0));
      const struct rlimit few { limit, limit };
      if (::setrlimit(RLIMIT_NOFILE, &few) != 0) ::_exit(100);
      if (wholeRun) ::_exit(runEvaluation(folder));
      try {
        (void)readRunSettings(folder.fd(), kSettingsFile);
      } catch (const OutputFailure& failure) {
        std::printf("%s\n", failure.what());
        std::fflush(stdout);
        ::_exit(kExitOutputFailure);
      } catch (const InputFailure&) {
        ::_exit(kExitInputFailure);
      }
      ::_exit(0);
    }
    int raw = 0;
    ::waitpid(child, &raw, 0);
    const std::string err = test::readFile(errFile);
    std::filesystem::remove(errFile);
    EXPECT_EQ(WEXITSTATUS(raw), kExitOutputFailure) << err;
    EXPECT_NE(err.find("Too many open files; nothing was replaced\n"), std::string::npos) << err;
    if (!wholeRun) {
      EXPECT_EQ(err, "INPUT.TXT: cannot be read: Too many open files; nothing was replaced\n");
    }
  }
}

}  // namespace
}  // namespace solbound
