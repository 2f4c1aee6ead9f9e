// Faults on output, end to end: the executable in a scratch directory holding an earlier run's
// results, where a result file cannot be written or must not be. Every such run ends with status
// 3 and one console line naming the file and the reason, says that nothing was replaced, and
// leaves every earlier result byte for byte as it was; a file outside the directory that a link
// points to is never written.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "faultSupport.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

namespace fs = std::filesystem;

using test::copyThreePoints;
using test::runSolbound;

/// The three-point fixture with the results of an earlier run in impedance mode, set up for a
/// run in reflection mode (so that every result file changes). Returns the earlier results.
test::FileSet earlierRun(const test::ScopedRunDir& dir) {
  copyThreePoints(dir.path());
  EXPECT_EQ(runSolbound(dir.path()).status, 0);
  test::setResultMode(dir.path(), 0);
  return test::resultFiles(dir.path());
}

TEST(OutputFault, RefusedResultFilesLeaveEveryEarlierResult) {
  struct Case {
    const char* name;
    const char* file;  // the result file put in the way
    const char* message;
  };
  const Case cases[] = {
      {"symbolic link", "RTEVO.TXT",
       "solbound: RTEVO.TXT is a symbolic link (results are not written through links); nothing "
       "was replaced\n"},
      {"link to a device", "TEMP.TXT",
       "solbound: TEMP.TXT is a symbolic link (results are not written through links); nothing "
       "was replaced\n"},
      {"hard link", "1500A.TXT",
       "solbound: 1500A.TXT has 2 hard links (results are not written through links); nothing "
       "was replaced\n"},
      {"directory", "150R.TXT",
       "solbound: 150R.TXT is a directory, not a regular file; nothing "
       "was replaced\n"},
      {"FIFO", "PTEVO.TXT",
       "solbound: PTEVO.TXT is a FIFO, not a regular file; nothing was "
       "replaced\n"},
      {"socket", "4500R.TXT",
       "solbound: 4500R.TXT is a socket, not a regular file; nothing was "
       "replaced\n"},
      {"journal as a link", ".solbound.jnl",
       "solbound: .solbound.jnl is a symbolic link (results are not written through links); "
       "nothing was replaced\n"},
  };
  for (const Case& c : cases) {
    test::ScopedRunDir dir;
    const fs::path outside = dir.path().string() + ".outside";
    test::writeFile(outside, "a colleague's file\r\n");
    test::FileSet before = earlierRun(dir);
    const std::string name = c.name;
    const fs::path file = dir / c.file;
    fs::remove(file);
    int socketFd = -1;
    if (name == "symbolic link" || name == "journal as a link") {
      fs::create_symlink(outside, file);
    } else if (name == "link to a device") {
      fs::create_symlink("/dev/null", file);
    } else if (name == "hard link") {
      fs::create_hard_link(outside, file);
    } else if (name == "directory") {
      fs::create_directory(file);
    } else if (name == "FIFO") {
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    } else {
      socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      ASSERT_LT(file.string().size(), sizeof address.sun_path);
      std::strcpy(address.sun_path, file.c_str());
      ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    before = test::resultFiles(dir.path());
    const test::RunResult r = runSolbound(dir.path());
    if (socketFd >= 0) ::close(socketFd);
    EXPECT_EQ(r.status, 3) << c.name;
    EXPECT_EQ(r.console, c.message) << c.name;
    EXPECT_EQ(test::resultFiles(dir.path()), before) << c.name;
    EXPECT_EQ(test::readFile(outside), "a colleague's file\r\n") << c.name;
    fs::remove(outside);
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
    bool earlierRun;
    const char* message;  // after "solbound: ", before the reason
  };
  const Case cases[] = {
      {"PTEVO.TXT", true, "cannot write PTEVO.TXT: "},
      {"1500R.TXT", true, "cannot write 1500R.TXT: "},
      // A read-only directory without a journal: the journal cannot be made.
      {".", false, "cannot create .solbound.jnl: "},
  };
  for (const Case& c : cases) {
    test::ScopedRunDir dir;
    if (c.earlierRun) {
      earlierRun(dir);
    } else {
      copyThreePoints(dir.path());
    }
    const test::FileSet before = test::resultFiles(dir.path());
    std::optional<ReadOnly> guard = ReadOnly::make((dir / c.readOnly).c_str());
    if (!guard) {
      GTEST_SKIP() << "running as root where the immutable attribute cannot be set (file system "
                      "without it, or no CAP_LINUX_IMMUTABLE): root writes through permission "
                      "bits, so nothing here is read-only for it";
    }
    const test::RunResult r = runSolbound(dir.path());
    EXPECT_EQ(r.status, 3) << c.readOnly;
    EXPECT_EQ(r.console,
              std::string("solbound: ") + c.message + guard->reason() + "; nothing was replaced\n")
        << c.readOnly;
    EXPECT_EQ(test::resultFiles(dir.path()), before) << c.readOnly;
  }
}

TEST(OutputFault, ConsoleThatCannotBeWrittenIsAnOutputFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  test::ScopedRunDir dir;
  const test::FileSet before = earlierRun(dir);
  // A short magnitude deviation of 0 gives two zero-length edges, so two console lines, per
  // point.
  std::string input = test::readFile(dir / "INPUT.TXT");
  const std::size_t third = input.find('\n', input.find('\n') + 1) + 1;
  input = input.substr(0, third) + "0 0.02 0.01 1 1\n5E-05\n";
  test::writeFile(dir / "INPUT.TXT", input);
  const fs::path err = dir.path().string() + ".stderr";
  const std::string command = std::string("'") + SOLBOUND_EXECUTABLE + "' '" + dir.path().string() +
                              "' > /dev/full 2> '" + err.string() + "'";
  const int raw = std::system(command.c_str());
  const std::string message = test::readFile(err);
  fs::remove(err);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 3);
  // The warnings of the run on standard error, then the failure as the last line.
  EXPECT_EQ(message.substr(message.rfind("solbound: ", message.size() - 2)),
            "solbound: cannot write the console: No space left on device; nothing was replaced\n");
  EXPECT_EQ(test::resultFiles(dir.path()), before);
}

}  // namespace
}  // namespace solbound
