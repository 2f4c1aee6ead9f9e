// Faults on output, end to end: the executable in a scratch directory where a result file cannot
// be created or written. Every such run must end with status 3 and one console line naming the
// file and the system's reason, and the summary files must hold either what they held before or
// only lines of this run, never a mix.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "faultSupport.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

namespace fs = std::filesystem;

using test::copyThreePoints;
using test::runSolbound;

std::string tenOldLines() {
  std::string text;
  for (int i = 0; i < 10; ++i) text += "line " + std::to_string(i) + " of an earlier run\r\n";
  return text;
}

/// A summary file after a failed run: the earlier contents, or exactly `lines` lines of this
/// run (110 characters and CR LF each).
void expectSummary(const char* name, int lines, const char* context) {
  const std::string text = test::readFile(name);
  if (lines < 0) {
    EXPECT_EQ(text, tenOldLines()) << name << ", " << context;
    return;
  }
  EXPECT_EQ(text.size(), static_cast<std::size_t>(lines) * 112U) << name << ", " << context;
  EXPECT_EQ(text.find("earlier run"), std::string::npos) << name << ", " << context;
}

TEST(OutputFault, FailedCreateOrWriteEndsWithStatus3) {
  struct Case {
    const char* name;
    bool fullDevice;  // a link to /dev/full, else a directory
    const char* message;
    int rtevoLines;  // -1: the earlier contents are left
    int ptevoLines;
  };
  const Case cases[] = {
      {"150R.TXT", false, "solbound: cannot create 150R.TXT: Is a directory\n", 1, 1},
      {"TEMP.TXT", true, "solbound: cannot write TEMP.TXT: No space left on device\n", -1, -1},
      {"RTEVO.TXT", true, "solbound: cannot write RTEVO.TXT: No space left on device\n", 0, 3},
      {"1500R.TXT", true, "solbound: cannot write 1500R.TXT: No space left on device\n", 2, 2},
      {"4500A.TXT", true, "solbound: cannot write 4500A.TXT: No space left on device\n", 3, 3},
  };
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  for (const Case& c : cases) {
    test::ScopedWorkDir dir;
    copyThreePoints();
    test::writeFile("RTEVO.TXT", tenOldLines());
    test::writeFile("PTEVO.TXT", tenOldLines());
    if (c.fullDevice) {
      fs::remove(c.name);
      fs::create_symlink("/dev/full", c.name);
    } else {
      fs::create_directory(c.name);
    }
    const test::RunResult r = runSolbound();
    EXPECT_EQ(r.status, 3) << c.name;
    EXPECT_EQ(r.console, c.message) << c.name;
    if (std::string(c.name) != "RTEVO.TXT") expectSummary("RTEVO.TXT", c.rtevoLines, c.name);
    expectSummary("PTEVO.TXT", c.ptevoLines, c.name);
  }
}

/// Makes a file or directory read-only for the rest of its scope, in a way that also holds for
/// root: the immutable attribute when running as root (file permissions do not stop root), the
/// permission bits otherwise. Empty when neither is possible here.
class ReadOnly {
 public:
  static std::optional<ReadOnly> make(const char* path) {
    ReadOnly guard(path);
    if (::geteuid() != 0) {
      if (::chmod(path, fs::is_directory(path) ? 0555 : 0444) != 0) return std::nullopt;
      guard.error_ = EACCES;
      return guard;
    }
    if (!guard.setImmutable(true)) return std::nullopt;
    guard.immutable_ = true;
    guard.error_ = EPERM;
    return guard;
  }
  ReadOnly(ReadOnly&& other) noexcept
      : path_(other.path_), immutable_(other.immutable_), error_(other.error_) {
    other.path_.clear();
  }
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;
  ReadOnly& operator=(ReadOnly&&) = delete;
  ~ReadOnly() {
    if (path_.empty()) return;
    if (immutable_) {
      setImmutable(false);
    } else {
      ::chmod(path_.c_str(), fs::is_directory(path_) ? 0755 : 0644);
    }
  }
  /// The reason the system gives for a refused write.
  std::string reason() const { return std::strerror(error_); }

 private:
  explicit ReadOnly(const char* path) : path_(fs::absolute(path).string()) {}
  bool setImmutable(bool on) const {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }
  std::string path_;
  bool immutable_ = false;
  int error_ = 0;
};

TEST(OutputFault, ReadOnlyFileOrDirectoryEndsWithStatus3) {
  struct Case {
    const char* readOnly;
    const char* failing;  // the file named in the message
    int summaryLines;     // lines of this run in both summaries; -1: the earlier contents
  };
  const Case cases[] = {
      {"PTEVO.TXT", "PTEVO.TXT", -1},
      {"1500R.TXT", "1500R.TXT", 2},  // after both summary lines of point 2
      {".", "TEMP.TXT", -1},          // a read-only working directory: the first file written fails
  };
  for (const Case& c : cases) {
    test::ScopedWorkDir dir;
    copyThreePoints();
    test::writeFile("RTEVO.TXT", tenOldLines());
    test::writeFile("PTEVO.TXT", tenOldLines());
    test::writeFile("1500R.TXT", "an earlier run's region file\r\n");
    std::optional<ReadOnly> guard = ReadOnly::make(c.readOnly);
    if (!guard) {
      GTEST_SKIP() << "running as root where the immutable attribute cannot be set (file system "
                      "without it, or no CAP_LINUX_IMMUTABLE): root writes through permission "
                      "bits, so nothing here is read-only for it";
    }
    const test::RunResult r = runSolbound();
    EXPECT_EQ(r.status, 3) << c.readOnly;
    EXPECT_EQ(r.console,
              std::string("solbound: cannot create ") + c.failing + ": " + guard->reason() + "\n")
        << c.readOnly;
    expectSummary("RTEVO.TXT", c.summaryLines, c.readOnly);
    expectSummary("PTEVO.TXT", c.summaryLines, c.readOnly);
    EXPECT_EQ(test::readFile("1500R.TXT"), "an earlier run's region file\r\n") << c.readOnly;
  }
}

TEST(OutputFault, ScratchFileThatDoesNotReadBackIsAnOutputFailure) {
  test::ScopedWorkDir dir;
  copyThreePoints();
  fs::create_symlink("/dev/null", "TEMP.TXT");
  const test::RunResult r = runSolbound();
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.console,
            "solbound: cannot read back TEMP.TXT: it does not hold the line just written\n");
  EXPECT_FALSE(fs::exists("RTEVO.TXT"));
}

TEST(OutputFault, ConsoleThatCannotBeWrittenIsAnOutputFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  test::ScopedWorkDir dir;
  copyThreePoints();
  // A short magnitude deviation of 0 gives two zero-length edges, so two console lines, per
  // point.
  std::string input = test::readFile("INPUT.TXT");
  const std::size_t third = input.find('\n', input.find('\n') + 1) + 1;
  input = input.substr(0, third) + "0 0.02 0.01 1 1\n5E-05\n";
  test::writeFile("INPUT.TXT", input);
  const std::string command = std::string("'") + SOLBOUND_EXECUTABLE +
                              "' > /dev/full 2> ../stderr-" + dir.path().filename().string();
  const int raw = std::system(command.c_str());
  const fs::path err = dir.path().parent_path() / ("stderr-" + dir.path().filename().string());
  const std::string message = test::readFile(err);
  fs::remove(err);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 3);
  // The warnings of the run on standard error, then the failure as the last line.
  EXPECT_EQ(message.substr(message.rfind("solbound: ", message.size() - 2)),
            "solbound: cannot write the console: No space left on device\n");
  EXPECT_EQ(test::readFile("RTEVO.TXT").size(), 3U * 112U);  // the result files are complete
}

}  // namespace
}  // namespace solbound
