// The run directory shared with other runs and other programs: one run at a time (the lock), and
// standard descriptors closed or a console pipe closed when the run starts.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "faultSupport.hpp"
#include "files/resultJournal.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

namespace fs = std::filesystem;

/// Runs the program on the folder `dir` with its standard descriptors as given (-1: closed),
/// waiting at most `seconds`; the exit status, or -1 after a signal or when it had to be killed.
int runWithDescriptors(const fs::path& dir, int in, int out, int err, int seconds = 20) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int given[3] = {in, out, err};
    int kept[3];
    for (int k = 0; k < 3; ++k) kept[k] = given[k] >= 0 ? ::dup(given[k]) : -1;
    for (int k = 0; k < 3; ++k) {
      if (kept[k] >= 0) {
        ::dup2(kept[k], k);
        ::close(kept[k]);
      } else {
        ::close(k);
      }
    }
    ::execl(SOLBOUND_EXECUTABLE, SOLBOUND_EXECUTABLE, dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int raw = 0;
  for (int waited = 0; ::waitpid(child, &raw, WNOHANG) == 0; waited += 10) {
    if (waited > seconds * 1000) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &raw, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

/// The result files of an undisturbed run of the three-point fixture.
test::FileSet referenceResults() {
  test::ScopedRunDir dir;
  test::copyThreePoints(dir.path());
  EXPECT_EQ(test::runSolbound(dir.path()).status, 0);
  return test::resultFiles(dir.path());
}

TEST(RunLock, SecondRunWaitsThenStops) {
  test::ScopedRunDir dir;
  test::copyThreePoints(dir.path());
  test::writeFile(dir / "RTEVO.TXT", "an earlier line\r\n");
  const int held = ::open((dir / ".solbound.jnl").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const auto start = std::chrono::steady_clock::now();
  const test::RunResult r = test::runSolbound(dir.path());
  const double waited =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.console, "solbound: another run is using this directory\n");
  EXPECT_GE(waited, 2.5);
  EXPECT_EQ(test::readFile(dir / "RTEVO.TXT"), "an earlier line\r\n");
  EXPECT_FALSE(fs::exists(dir / "150R.TXT"));

  // A lock given up while the run waits lets it go on.
  std::thread release([held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::close(held);
  });
  const test::RunResult second = test::runSolbound(dir.path());
  release.join();
  EXPECT_EQ(second.status, 0) << second.console;
  EXPECT_EQ(test::readFile(dir / "RTEVO.TXT").size(), 3U * 112U);
}

TEST(RunLock, JournalDeletedOrRenamedUnderARunDoesNotLetASecondRunIn) {
  for (const bool renamed : {false, true}) {
    test::ScopedRunDir dir;
    test::copyThreePoints(dir.path());
    ASSERT_EQ(test::runSolbound(dir.path()).status, 0);
    test::writeFile(dir / "RTEVO.TXT", "an earlier line\r\n");
    {
      // A run holding the folder, as it does from its first look at the journal to its end.
      const RunFolder folder = dir.folder();
      ResultJournal holder(folder.fd());
      ASSERT_EQ(holder.finishInterruptedRun(), 0U);
      if (renamed) {
        fs::rename(dir / ".solbound.jnl", dir / "moved-away.jnl");
      } else {
        fs::remove(dir / ".solbound.jnl");
      }
      const test::RunResult r = test::runSolbound(dir.path());
      EXPECT_EQ(r.status, 3) << renamed;
      EXPECT_EQ(r.console, "solbound: another run is using this directory\n") << renamed;
      EXPECT_EQ(test::readFile(dir / "RTEVO.TXT"), "an earlier line\r\n") << renamed;
    }
    // Once it is done, the next run goes ahead.
    const test::RunResult next = test::runSolbound(dir.path());
    EXPECT_EQ(next.status, 0) << next.console;
    EXPECT_EQ(test::readFile(dir / "RTEVO.TXT").size(), 3U * 112U);
  }
}

TEST(StandardStreams, ClosedDescriptorsAreNotReusedForResults) {
  const test::FileSet reference = referenceResults();
  struct Case {
    const char* name;
    bool in, out, err;  // open at the start
  };
  const Case cases[] = {{"standard output closed", true, false, true},
                        {"all three closed", false, false, false},
                        {"standard input closed", false, true, true}};
  for (const Case& c : cases) {
    test::ScopedRunDir dir;
    test::copyThreePoints(dir.path());
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    EXPECT_EQ(
        runWithDescriptors(dir.path(), c.in ? null : -1, c.out ? null : -1, c.err ? null : -1), 0)
        << c.name;
    ::close(null);
    EXPECT_EQ(test::resultFiles(dir.path()), reference) << c.name;
  }
}

TEST(StandardStreams, ClosedPipeIsAnOutputFailureNotASignal) {
  test::ScopedRunDir dir;
  test::copyThreePoints(dir.path());
  // A short magnitude deviation of 0: console lines at every point.
  test::writeFile(dir / "INPUT.TXT", "0\n3\n0 0.02 0.01 1 1\n5E-05\n");
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  ::close(ends[0]);  // nobody reads
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const int status = runWithDescriptors(dir.path(), null, ends[1], null);
  ::close(ends[1]);
  ::close(null);
  EXPECT_EQ(status, 3);
  EXPECT_FALSE(fs::exists(dir / "RTEVO.TXT"));  // nothing was replaced
}

}  // namespace
}  // namespace solbound
