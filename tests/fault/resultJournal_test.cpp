// Replacing the result files as a whole: a run killed at any moment, a run that meets a full
// disk, and a failure injected into every single write, journal and lock call. Afterwards, once
// the next run has started (or `solbound --recover` has run), every result file is wholly as the
// earlier run left it or wholly as the new run writes it, and the files are all of one run.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "driver/runEvaluation.hpp"
#include "faultSupport.hpp"
#include "files/fileCalls.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// The files of an earlier run (with its journal) and the files the new run writes.
struct Scenario {
  test::FileSet before;
  std::string journalBefore;  // empty: no journal
  test::FileSet after;
};

/// Puts the earlier run's files back, each rewritten in place (quick on any disk), and removes
/// every other result file.
void restore(const fs::path& dir, const Scenario& s) {
  for (const auto& [name, bytes] : test::resultFiles(dir)) {
    if (s.before.count(name) == 0) fs::remove(dir / name);
  }
  const auto put = [&dir](const std::string& name, const std::string& bytes) {
    const int fd = ::open((dir / name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << name;
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(bytes.size())), 0);
    ::close(fd);
  };
  for (const auto& [name, bytes] : s.before) put(name, bytes);
  if (s.journalBefore.empty()) {
    fs::remove(dir / ".solbound.jnl");
  } else {
    put(".solbound.jnl", s.journalBefore);
  }
}

/// "old", "new", or what is wrong: each file wholly of one run, and all files of the same run.
std::string whichRun(const fs::path& dir, const Scenario& s) {
  const test::FileSet now = test::resultFiles(dir);
  if (now == s.before) return "old";
  if (now == s.after) return "new";
  for (const auto& [name, bytes] : now) {
    const bool old = s.before.count(name) == 1 && s.before.at(name) == bytes;
    const bool fresh = s.after.count(name) == 1 && s.after.at(name) == bytes;
    if (!old && !fresh) return name + " is neither the earlier nor the new file";
  }
  return "a mixed set of files (some of the earlier run, some of the new one)";
}

/// An earlier run of the fixture (or of `points` generated points) in impedance mode whose
/// summary files hold more lines than points, and the new run's files in reflection mode.
Scenario makeScenario(const fs::path& dir, int points, bool earlierRun) {
  Scenario s;
  if (points == 3) {
    test::copyThreePoints(dir);
  } else {
    test::writeManyPoints(dir, points, 1);
  }
  if (earlierRun) {
    EXPECT_EQ(test::runSolbound(dir).status, 0);
    for (const char* name : {"RTEVO.TXT", "PTEVO.TXT"}) {
      test::writeFile(dir / name,
                      test::readFile(dir / name) + "a line of a longer earlier run\r\n");
    }
    s.before = test::resultFiles(dir);
    s.journalBefore = test::readFile(dir / ".solbound.jnl");
  }
  test::setResultMode(dir, 0);
  EXPECT_EQ(test::runSolbound(dir).status, 0);
  s.after = test::resultFiles(dir);
  restore(dir, s);
  return s;
}

TEST(ResultJournal, KilledRunLeavesOneWholeRun) {
  test::ScopedRunDir dir;
  const Scenario s = makeScenario(dir.path(), 500, true);
  ASSERT_EQ(s.before.size(), s.after.size());
  // How long an undisturbed run takes here.
  const auto start = Clock::now();
  ASSERT_EQ(test::runSolbound(dir.path()).status, 0);
  const double runSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  restore(dir.path(), s);

  std::random_device seedSource;
  const unsigned seed = seedSource();
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> moment(0.0, 1.2 * runSeconds);
  int endedOld = 0, endedNew = 0, finishedFromJournal = 0;
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  for (int attempt = 0; attempt < 40 && Clock::now() < deadline; ++attempt) {
    restore(dir.path(), s);
    const pid_t child = ::fork();
    if (child == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(SOLBOUND_EXECUTABLE, SOLBOUND_EXECUTABLE, dir.path().c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const double delay = moment(random);
    std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    ::kill(child, SIGKILL);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    // What the next run does first.
    const fs::path said = dir.path().string() + ".recover";
    const std::string recover = std::string("'") + SOLBOUND_EXECUTABLE + "' --recover '" +
                                dir.path().string() + "' 2> '" + said.string() + "'";
    ASSERT_EQ(std::system(recover.c_str()), 0);
    finishedFromJournal += test::readFile(said).find("finished replacing") != std::string::npos;
    fs::remove(said);
    const std::string run = whichRun(dir.path(), s);
    ASSERT_TRUE(run == "old" || run == "new")
        << run << " (killed after " << delay << " s, seed " << seed << ")";
    (run == "old" ? endedOld : endedNew) += 1;
  }
  std::printf(
      "killed runs: %d left the earlier files, %d the new ones, %d of those finished from the "
      "journal (run %.3f s)\n",
      endedOld, endedNew, finishedFromJournal, runSeconds);
}

TEST(ResultJournal, InjectedFailureOfEveryCallLeavesOneWholeRun) {
  for (const bool earlierRun : {true, false}) {
    test::ScopedRunDir dir;
    const Scenario s = makeScenario(dir.path(), 3, earlierRun);
    const long first = fileCalls::countedCalls();
    testing::internal::CaptureStdout();
    ASSERT_EQ(runEvaluation(dir.folder()), kExitDone);
    testing::internal::GetCapturedStdout();
    const long calls = fileCalls::countedCalls() - first;
    ASSERT_GT(calls, 10);
    int nothingReplaced = 0, finishedLater = 0;
    for (long k = 1; k <= calls; ++k) {
      restore(dir.path(), s);
      fileCalls::failWriteCallAfter(k, k % 2 == 0 ? ENOSPC : EIO);
      testing::internal::CaptureStdout();
      const ExitStatus status = runEvaluation(dir.folder());
      const std::string message = testing::internal::GetCapturedStdout();
      fileCalls::failWriteCallAfter(0, 0);
      const std::string context = "call " + std::to_string(k) + ": " + message;
      ASSERT_EQ(status, kExitOutputFailure) << context;
      if (message.find("; nothing was replaced\n") != std::string::npos) {
        EXPECT_EQ(whichRun(dir.path(), s), "old") << context;
        ++nothingReplaced;
      } else {
        // Failed while the files were rewritten: the journal finishes them.
        testing::internal::CaptureStderr();
        ASSERT_EQ(finishInterruptedRun(dir.folder()), kExitDone) << context;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "solbound: finished replacing the " + std::to_string(s.after.size()) +
                      " result files of an interrupted run\n")
            << context;
        EXPECT_EQ(whichRun(dir.path(), s), "new") << context;
        ++finishedLater;
      }
    }
    EXPECT_GT(nothingReplaced, 3);
    EXPECT_GT(finishedLater, 3);
  }
}

TEST(ResultJournal, NextRunFinishesAnInterruptedRunFirst) {
  test::ScopedRunDir dir;
  const Scenario s = makeScenario(dir.path(), 3, true);
  // The last rewrite fails: the journal is complete, the files are half replaced.
  const long first = fileCalls::countedCalls();
  testing::internal::CaptureStdout();
  ASSERT_EQ(runEvaluation(dir.folder()), kExitDone);
  testing::internal::GetCapturedStdout();
  const long calls = fileCalls::countedCalls() - first;
  restore(dir.path(), s);
  fileCalls::failWriteCallAfter(calls - 2, EIO);  // the cut of PTEVO.TXT, the last file
  testing::internal::CaptureStdout();
  ASSERT_EQ(runEvaluation(dir.folder()), kExitOutputFailure);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "solbound: cannot cut PTEVO.TXT: Input/output error; the journal holds every result "
            "of this run: solbound --recover (or the next run) finishes replacing them once the "
            "cause is removed\n");
  EXPECT_NE(whichRun(dir.path(), s), "old");
  // A run that stops on bad input still finishes the interrupted run's files first.
  const std::string input = test::readFile(dir / "INPUT.TXT");
  test::writeFile(dir / "INPUT.TXT", "0\n3\nnot a number\n");
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(runEvaluation(dir.folder()), kExitInputFailure);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "solbound: finished replacing the 9 result files of an interrupted run first\n");
  test::writeFile(dir / "INPUT.TXT", input);
  EXPECT_EQ(whichRun(dir.path(), s), "new");
}

TEST(ResultJournal, FewDescriptorsStillReplaceEveryFile) {
  test::ScopedRunDir dir;
  const Scenario s = makeScenario(dir.path(), 60, true);  // 123 files
  // In a child, whose descriptor limit is lowered for good: fewer descriptors than files, so
  // most files are opened again between the check and the rewrite.
  const pid_t child = ::fork();
  if (child == 0) {
    const struct rlimit few { 80, 80 };
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::_exit(::setrlimit(RLIMIT_NOFILE, &few) == 0 ? runEvaluation(dir.folder()) : 100);
  }
  int raw = 0;
  ::waitpid(child, &raw, 0);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), kExitDone);
  EXPECT_EQ(whichRun(dir.path(), s), "new");
}

/// A small tmpfs mounted as the folder "disk" of `where` for the lifetime of the object.
class SmallDisk {
 public:
  SmallDisk(const fs::path& where, const char* size) : path_(where / "disk") {
    fs::create_directory(path_);
    const std::string options = std::string("size=") + size;
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      error_ = std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    if (!mounted_) return;
    ::umount2(path_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }
  const fs::path& path() const { return path_; }
  const std::string& error() const { return error_; }

  /// Fills the disk with a file, then gives back `blocks` pages of it.
  void leaveFree(long blocks) const {
    const int fd =
        ::open((path_ / "FILLER.BIN").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    static char chunk[4096];
    off_t size = 0;
    while (::write(fd, chunk, sizeof chunk) == static_cast<ssize_t>(sizeof chunk)) {
      size += static_cast<off_t>(sizeof chunk);
    }
    EXPECT_EQ(::ftruncate(fd, std::max<off_t>(0, size - blocks * 4096)), 0);
    ::close(fd);
  }

 private:
  fs::path path_;
  bool mounted_ = false;
  std::string error_;
};

TEST(ResultJournal, FullDiskLeavesEveryEarlierResult) {
  enum class Earlier { kRunWithJournal, kResultsOnly, kNothing };
  for (const Earlier earlier :
       {Earlier::kRunWithJournal, Earlier::kResultsOnly, Earlier::kNothing}) {
    test::ScopedRunDir scratch;
    const SmallDisk disk(scratch.path(), "512k");
    if (!disk.mounted()) {
      GTEST_SKIP() << "a tmpfs cannot be mounted here (" << disk.error()
                   << "; needs root or CAP_SYS_ADMIN), so the disk cannot be filled safely";
    }
    const fs::path& dir = disk.path();
    Scenario s = makeScenario(dir, 3, earlier != Earlier::kNothing);
    if (earlier == Earlier::kResultsOnly) s.journalBefore.clear();  // results of an older program
    int failed = 0, completed = 0;
    for (long blocks = 0; blocks <= 40; ++blocks) {
      restore(dir, s);
      disk.leaveFree(blocks);
      const test::RunResult r = test::runSolbound(dir);
      fs::remove(dir / "FILLER.BIN");
      const std::string context = std::to_string(blocks) + " free pages: " + r.console;
      if (r.status == 0) {
        EXPECT_EQ(whichRun(dir, s), "new") << context;
        ++completed;
        continue;
      }
      EXPECT_EQ(r.status, 3) << context;
      EXPECT_NE(r.console.find("No space left on device; nothing was replaced\n"),
                std::string::npos)
          << context;
      EXPECT_EQ(whichRun(dir, s), "old") << context;
      ++failed;
    }
    if (earlier == Earlier::kRunWithJournal) {
      // Everything is rewritten in place: a full disk does not stop a run over an earlier one.
      EXPECT_EQ(failed, 0);
    } else {
      EXPECT_GT(failed, 0);
      EXPECT_GT(completed, 0);
    }
  }
}

TEST(ResultJournal, RecoverWithoutInterruptedRunDoesNothing) {
  test::ScopedRunDir dir;
  const fs::path err = dir.path().string() + ".err";
  const std::string command = std::string("'") + SOLBOUND_EXECUTABLE + "' --recover '" +
                              dir.path().string() + "' 2> '" + err.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(test::readFile(err), "solbound: no interrupted run to finish\n");
  fs::remove(err);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace solbound
