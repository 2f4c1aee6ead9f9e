// Many folders in one process: every folder of a batch ends as a run of that folder alone would
// leave it, files and console text, also after a batch killed half-way; a failing folder stops
// no other; standard error says one line per folder that failed or warned, and shows progress
// on a terminal only.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testSupport.hpp"

namespace solbound {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out, err;
};

/// Runs the program with `args`, standard output and error to files beside `dir`.
Outcome runProgram(const fs::path& dir, const std::vector<std::string>& args) {
  const std::string out = dir.string() + ".out";
  const std::string err = dir.string() + ".err";
  std::string command = std::string("'") + SOLBOUND_EXECUTABLE + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " > '" + out + "' 2> '" + err + "'";
  const int raw = std::system(command.c_str());
  Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::readFile(out), test::readFile(err)};
  fs::remove(out);
  fs::remove(err);
  return outcome;
}

/// Every file of a folder, the journal left out (its bytes record the run, not its results).
std::map<std::string, std::string> filesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != ".solbound.jnl") files[name] = test::readFile(entry.path());
  }
  return files;
}

/// The run folders of the batch: the reference runs' inputs, the real data when present beside
/// the project, a folder whose INPUT.TXT is cut short and a folder that does not exist.
std::vector<std::string> makeFolders(const fs::path& into) {
  std::vector<fs::path> sources;
  const fs::path project(SOLBOUND_SOURCE_DIR);
  for (const char* set : {"golden", "golden-sound", "golden-passive"}) {
    const fs::path runs = project / "tests/reference-runs" / set;
    for (const auto& entry : fs::directory_iterator(runs)) {
      if (fs::is_directory(entry.path() / "input")) sources.push_back(entry.path() / "input");
    }
  }
  const fs::path realData = project / "../shared/real-data";
  if (fs::is_directory(realData)) {
    for (const auto& entry : fs::directory_iterator(realData)) {
      if (fs::exists(entry.path() / "INPUT.TXT")) sources.push_back(entry.path());
    }
  }
  std::sort(sources.begin(), sources.end());
  std::vector<std::string> folders;
  for (std::size_t k = 0; k < sources.size(); ++k) {
    const fs::path folder = into / ("run" + std::to_string(k));
    fs::copy(sources[k], folder, fs::copy_options::recursive);
    folders.push_back(folder.string());
    if (k == 2) {  // a failing folder early in the batch
      const fs::path bad = into / "cut-short";
      fs::copy(sources[k], bad, fs::copy_options::recursive);
      test::writeFile(bad / "INPUT.TXT", "0\n");
      folders.push_back(bad.string());
      folders.push_back((into / "missing").string());
    }
  }
  return folders;
}

/// What single runs of the same folders leave: their files and their console text in turn.
struct SingleRuns {
  std::map<std::string, std::map<std::string, std::string>> files;  // by folder name
  std::string console;
};

SingleRuns runSingly(const test::ScopedRunDir& dir, const std::vector<std::string>& folders) {
  SingleRuns singles;
  for (const std::string& folder : folders) {
    const Outcome outcome = runProgram(dir.path(), {folder});
    singles.console += outcome.out;
    singles.files[fs::path(folder).filename().string()] = filesOf(folder);
  }
  return singles;
}

void expectSameAsSingles(const SingleRuns& singles, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    const std::string name = fs::path(folder).filename().string();
    EXPECT_EQ(filesOf(folder), singles.files.at(name)) << name;
  }
}

TEST(Batch, EveryFolderEndsAsItsSingleRunWouldAndAKilledBatchIsFinishedByTheNext) {
  test::ScopedRunDir single;
  test::ScopedRunDir batch;
  const std::vector<std::string> singleFolders = makeFolders(single.path());
  const std::vector<std::string> batchFolders = makeFolders(batch.path());
  ASSERT_GT(batchFolders.size(), 20U);
  const SingleRuns singles = runSingly(single, singleFolders);

  std::vector<std::string> args = {"--jobs", "4"};
  args.insert(args.end(), batchFolders.begin(), batchFolders.end());
  const Outcome first = runProgram(batch.path(), args);
  EXPECT_EQ(first.status, 1);  // the first failure: the folder cut short
  EXPECT_EQ(first.out, singles.console);
  expectSameAsSingles(singles, batchFolders);
  // Standard error: the two failures, each in one line, then the counts.
  const std::string cutShort = batchFolders[3];
  const std::string missing = batchFolders[4];
  EXPECT_NE(first.err.find("solbound: " + cutShort +
                           ": INPUT.TXT: expected the number of frequency points (1 value), "
                           "found the end of the file after line 1 (status 1)\n"),
            std::string::npos)
      << first.err;
  EXPECT_NE(first.err.find("solbound: " + missing + ": cannot enter the run folder '" + missing +
                           "': No such file or directory (status 1)\n"),
            std::string::npos)
      << first.err;
  const std::string closing = "solbound: " + std::to_string(batchFolders.size()) + " folders, ";
  EXPECT_NE(first.err.find(closing), std::string::npos) << first.err;
  EXPECT_NE(
      first.err.find(": " + std::to_string(batchFolders.size() - 2) +
                     " done, 2 with unreadable input (status 1), 0 not replaced (status 3)\n"),
      std::string::npos)
      << first.err;
  EXPECT_EQ(first.err.find('\r'), std::string::npos) << "a progress line off a terminal";

  // Killed at moments over the length of a batch: the next batch leaves every folder as a
  // single run does, whatever the killed one had done.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(runProgram(batch.path(), args).status, 1);
  const auto length = std::chrono::steady_clock::now() - start;
  for (const double share : {0.2, 0.5, 0.8}) {
    const pid_t child = ::fork();
    if (child == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 1);
      ::dup2(null, 2);
      std::vector<char*> argv{const_cast<char*>(SOLBOUND_EXECUTABLE)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(SOLBOUND_EXECUTABLE, argv.data());
      ::_exit(127);
    }
    std::this_thread::sleep_for(length * share);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const Outcome next = runProgram(batch.path(), args);
    EXPECT_EQ(next.status, 1) << share;
    expectSameAsSingles(singles, batchFolders);
  }
}

TEST(Batch, WarningsInOneLinePerFolderAndProgressOnATerminalOnly) {
  test::ScopedRunDir dir;
  std::vector<std::string> folders;
  for (const char* name : {"quiet", "warned"}) {
    fs::create_directory(dir / name);
    test::copyThreePoints(dir / name);
    folders.push_back((dir / name).string());
  }
  // A zero short deviation: two zero-length edges per point, each a console line and a warning.
  test::writeFile(dir / "warned/INPUT.TXT", "0\n3\n0 0.02 0.01 1 1\n5E-05\n");
  const Outcome single = runProgram(dir.path(), {folders[1]});

  // Standard error a terminal: the progress line is written, and rubbed out before each line.
  int terminal = -1;
  const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int out =
        ::open((dir.path().string() + ".tty-out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::execl(SOLBOUND_EXECUTABLE, SOLBOUND_EXECUTABLE, folders[0].c_str(), folders[1].c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string shown;
  char buffer[4096];
  for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
    shown.append(buffer, static_cast<std::size_t>(n));
  int raw = 0;
  ::waitpid(child, &raw, 0);
  ::close(terminal);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  EXPECT_EQ(test::readFile(dir.path().string() + ".tty-out"), single.out);
  fs::remove(dir.path().string() + ".tty-out");
  EXPECT_NE(shown.find("\rsolbound: "), std::string::npos) << shown;
  EXPECT_NE(shown.find(" points/s, "), std::string::npos) << shown;
  EXPECT_NE(shown.find("solbound: " + folders[1] +
                       ": 6 warnings, the first: point 1 (150.00 MHz): the console line"),
            std::string::npos)
      << shown;
  EXPECT_EQ(shown.find("solbound: " + folders[0] + ":"), std::string::npos) << shown;
}

TEST(Batch, AConsoleThatFailsAfterAnEarlierFolderTookItsLinesFailsFromThatFolderOn) {
  test::ScopedRunDir dir;
  std::vector<std::string> folders;
  for (const char* name : {"first", "second"}) {
    fs::create_directory(dir / name);
    test::copyThreePoints(dir / name);
    // A zero short deviation: console lines for every point.
    test::writeFile(dir / name / "INPUT.TXT", "0\n3\n0 0.02 0.01 1 1\n5E-05\n");
    folders.push_back((dir / name).string());
  }
  const std::string firstLines = runProgram(dir.path(), {folders[0]}).out;
  ASSERT_FALSE(firstLines.empty());
  // The second folder waits on its lock while the reader takes the first folder's lines and
  // goes away; only then is the second one's turn.
  const int held = ::open(folders[1].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  int console[2];
  ASSERT_EQ(::pipe(console), 0);
  const std::string errPath = dir.path().string() + ".pipe-err";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(console[0]);
    ::dup2(console[1], 1);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, 2);
    ::execl(SOLBOUND_EXECUTABLE, SOLBOUND_EXECUTABLE, "--jobs", "1", folders[0].c_str(),
            folders[1].c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(console[1]);
  std::string taken;
  char buffer[4096];
  for (ssize_t n;
       taken.size() < firstLines.size() && (n = ::read(console[0], buffer, sizeof buffer)) > 0;)
    taken.append(buffer, static_cast<std::size_t>(n));
  ::close(console[0]);
  ::close(held);
  int raw = 0;
  ::waitpid(child, &raw, 0);
  const std::string err = test::readFile(errPath);
  fs::remove(errPath);
  EXPECT_EQ(taken, firstLines);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 3);
  EXPECT_NE(err.find("solbound: " + folders[1] + ": cannot write the console"), std::string::npos)
      << err;
  EXPECT_NE(err.find(": 1 done, 0 with unreadable input (status 1), 1 not replaced (status 3)\n"),
            std::string::npos)
      << err;
}

}  // namespace
}  // namespace solbound
