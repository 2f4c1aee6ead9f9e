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
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "driver/runEvaluation.hpp"
#include "faultSupport.hpp"
#include "files/fileCalls.hpp"
#include "files/resultSet.hpp"
#include "runScenario.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using test::makeScenario;
using test::restore;
using test::RunPair;
using test::Scenario;
using test::whichRun;

/// Kills runs of `pair` at random moments; after `solbound --recover` each folder must be wholly
/// the earlier run's or the new one's.
void killRunsAtRandomMoments(const RunPair& pair, int attempts) {
  test::ScopedRunDir dir;
  const Scenario s = makeScenario(dir.path(), pair);
  // How long an undisturbed run takes here.
  const auto start = Clock::now();
  ASSERT_EQ(test::runSolbound(dir.path()).status, 0);
  const double runSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  restore(dir.path(), s);

  std::random_device seedSource;
  const unsigned seed = seedSource();
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> moment(0.0, 1.2 * runSeconds);
  int endedOld = 0, endedNew = 0, finishedFromJournal = 0, createdRemoved = 0;
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  for (int attempt = 0; attempt < attempts && Clock::now() < deadline; ++attempt) {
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
    const std::string recovered = test::readFile(said);
    finishedFromJournal += recovered.find("finished replacing") != std::string::npos;
    createdRemoved += recovered.find("removed the") != std::string::npos;
    fs::remove(said);
    const std::string run = whichRun(dir.path(), s);
    ASSERT_TRUE(run == "old" || run == "new")
        << run << " (killed after " << delay << " s, seed " << seed << ")";
    (run == "old" ? endedOld : endedNew) += 1;
  }
  std::printf(
      "killed runs of %d over %d points: %d left the earlier files (%d once the files they had "
      "created were removed), %d the new ones (%d finished from the journal); run %.3f s\n",
      pair.newPoints, pair.earlierPoints, endedOld, createdRemoved, endedNew, finishedFromJournal,
      runSeconds);
}

TEST(ResultJournal, KilledRunLeavesOneWholeRun) {
  // Every file rewritten in place; then a run that creates 400 files and leaves 600 of the
  // earlier grid beside them.
  killRunsAtRandomMoments({500, 500}, 25);
  killRunsAtRandomMoments({300, 500, true}, 25);
}

TEST(ResultJournal, InjectedFailureOfEveryCallLeavesOneWholeRun) {
  for (const bool earlierRun : {true, false}) {
    test::ScopedRunDir dir;
    const Scenario s = makeScenario(dir.path(), {earlierRun ? 3 : 0, 3});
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
  const Scenario s = makeScenario(dir.path(), {3, 3});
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
  const Scenario s = makeScenario(dir.path(), {60, 60});  // 123 files
  // In a child, whose descriptor limit is lowered for good: fewer descriptors than files, so
  // most files are opened again between the check and the rewrite. The descriptors the test
  // process was given by whatever started it (a test runner keeps its log open, for one) are
  // closed first, so that the run has the same 80 whatever the environment.
  const pid_t child = ::fork();
  if (child == 0) {
    const struct rlimit few { 80, 80 };
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::close_range(3, ~0U, 0);
    ::_exit(::setrlimit(RLIMIT_NOFILE, &few) == 0 ? runEvaluation(dir.folder()) : 100);
  }
  int raw = 0;
  ::waitpid(child, &raw, 0);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), kExitDone);
  EXPECT_EQ(whichRun(dir.path(), s), "new");
}

TEST(ResultJournal, FilesOfARunKilledBeforeItsJournalWasCompleteAreRemoved) {
  test::ScopedRunDir dir;
  // What a run killed while it created and allocated its files leaves: its journal marked
  // "writing", the files it created (empty, or zeros of their new size), and the earlier files
  // it names but never touched (an empty summary of a run without points among them).
  ResultSet results(3);
  results.addFile("TEMP.TXT", "+0 +0\r\n");
  results.addFile("10R.TXT", "a region file\r\n");
  results.addFile("10A.TXT", "an arc file\r\n");
  results.addFile("18R.TXT", "a region file\r\n");
  results.addFile("RTEVO.TXT", "a summary line\r\n");
  results.addRecordFlags(test::recordOffset(results, "RTEVO.TXT"), journalLayout::kExistedBefore);
  const std::span<const char> image = results.seal();
  test::writeFile(dir / ".solbound.jnl", std::string(image.data(), image.size()));
  test::writeFile(dir / "TEMP.TXT", "+1 +1\r\n");  // an earlier run's
  test::writeFile(dir / "10R.TXT", std::string(15, '\0'));
  test::writeFile(dir / "10A.TXT", "");
  test::writeFile(dir / "18R.TXT", std::string(40, '\0'));  // longer than its record: not the run's
  test::writeFile(dir / "RTEVO.TXT", "");
  const fs::path err = dir.path().string() + ".err";
  const std::string command = std::string("'") + SOLBOUND_EXECUTABLE + "' --recover '" +
                              dir.path().string() + "' 2> '" + err.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(test::readFile(err),
            "solbound: removed the 2 empty files that an interrupted run had created before it "
            "replaced anything\n");
  EXPECT_EQ(test::resultFiles(dir.path()),
            (test::FileSet{
                {"TEMP.TXT", "+1 +1\r\n"}, {"18R.TXT", std::string(40, '\0')}, {"RTEVO.TXT", ""}}));
  EXPECT_EQ(fs::file_size(dir / ".solbound.jnl"), 0U);  // its room given back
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
