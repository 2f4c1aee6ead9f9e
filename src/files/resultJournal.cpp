#include "files/resultJournal.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/runFailure.hpp"
#include "files/fileCalls.hpp"
#include "files/safeOpen.hpp"

namespace solbound {
namespace {

using namespace journalLayout;

constexpr const char* kNothingReplaced = "; nothing was replaced";

/// Largest journal image a run of the most points writes is about 2.6 MB; a header claiming
/// more is not one of ours.
constexpr std::uint64_t kMaxImageBytes = std::uint64_t{64} << 20;

[[noreturn]] void fail(const std::string& message) {
  throw OutputFailure(message);
}

std::string systemError(const char* doing, const char* name, int error) {
  return std::string("cannot ") + doing + " " + name + ": " + std::strerror(error);
}

/// Descriptors of result files held open by the runs of this process (several run folders can be
/// replaced at once, on several threads): together they stay within the process's limit.
std::atomic<std::size_t> heldByAllRuns{0};

/// Takes up to `wanted` descriptors of the `budget` shared by the runs; the number taken.
std::size_t takeDescriptors(std::size_t wanted, std::size_t budget) {
  std::size_t before = heldByAllRuns.load();
  std::size_t taken = 0;
  do {
    taken = before < budget ? std::min(wanted, budget - before) : 0;
  } while (!heldByAllRuns.compare_exchange_weak(before, before + taken));
  return taken;
}

/// The result files of one image, each checked and (while descriptors allow) held open between
/// the check and the rewrite.
class Targets {
 public:
  Targets(int dirFd, std::size_t count)
      : dirFd_(dirFd), count_(count), files_(std::make_unique<ResultFileState[]>(count)) {
    // Every result file held open needs a descriptor; ask for enough where the limit allows.
    struct rlimit limit {};
    std::size_t available = 0;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0) {
      const rlim_t wanted = static_cast<rlim_t>(count) + 64;
      if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
        struct rlimit raised = limit;
        raised.rlim_cur =
            limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
      }
      available =
          limit.rlim_cur == RLIM_INFINITY ? count + 64 : static_cast<std::size_t>(limit.rlim_cur);
    }
    held_ = takeDescriptors(count, available > 64 ? available - 64 : 0);
  }
  Targets(const Targets&) = delete;
  Targets& operator=(const Targets&) = delete;
  ~Targets() {
    for (std::size_t k = 0; k < count_; ++k) {
      if (files_[k].fd >= 0) ::close(files_[k].fd);
    }
    heldByAllRuns -= held_;
  }

  /// Checks every file of the image before anything is written. Returns the bytes of storage
  /// the new contents need beyond what the files hold now; raises OutputFailure with `after`
  /// appended to the message.
  off_t check(std::span<const char> image, off_t blockSize, const char* after) {
    RecordReader records(image);
    FileRecord record;
    off_t needed = 0;
    std::size_t newCount = 0;
    for (std::size_t k = 0; records.next(record); ++k) {
      char name[kMaxNameLength + 1];
      copyName(record.name, name);
      ResultFileState& state = files_[k];
      state = openResultFile(dirFd_, name, false);
      if (state.problem != ResultFileState::Problem::kNone) {
        fail(describeProblem(name, state) + after);
      }
      const auto size = static_cast<off_t>(record.bytes.size());
      const off_t room = (size + blockSize - 1) / blockSize * blockSize;
      if (!state.existed) {
        ++newCount;
        needed += room;
      } else if ((record.flags & kKeepExisting) == 0 && room > state.allocated) {
        needed += room - state.allocated;
      }
      if (state.fd >= 0 && k >= held_) {
        ::close(state.fd);
        state.fd = -1;
      }
    }
    if (newCount > 0 && ::faccessat(dirFd_, ".", W_OK, AT_EACCESS) != 0) {
      fail(systemError("create files in", "the run directory", errno) + after);
    }
    // Directory entries of new files: a block for every 32 of them, rounded up.
    needed += static_cast<off_t>((newCount + 31) / 32) * blockSize;
    return needed;
  }

  /// Rewrites every file of the image in place; raises OutputFailure with `after` appended.
  void rewrite(std::span<const char> image, const char* after) {
    RecordReader records(image);
    FileRecord record;
    for (std::size_t k = 0; records.next(record); ++k) {
      char name[kMaxNameLength + 1];
      copyName(record.name, name);
      ResultFileState& state = files_[k];
      if (state.fd < 0) {
        const bool existed = state.existed;
        state = openResultFile(dirFd_, name, true);
        if (state.problem != ResultFileState::Problem::kNone) {
          fail(describeProblem(name, state) + after);
        }
        state.existed = state.existed || existed;
      }
      if ((record.flags & kKeepExisting) == 0 || !state.existed) {
        const auto size = static_cast<off_t>(record.bytes.size());
        if (fileCalls::writeAllAt(state.fd, record.bytes.data(), record.bytes.size(), 0) != 0) {
          fail(systemError("write", name, errno) + after);
        }
        if (state.size > size && fileCalls::truncateFile(state.fd, size) != 0) {
          fail(systemError("cut", name, errno) + after);
        }
      }
      const int fd = state.fd;
      state.fd = -1;
      if (fileCalls::closeFile(fd) != 0) fail(systemError("close", name, errno) + after);
    }
  }

 private:
  static void copyName(std::string_view name, char* out) {
    std::memcpy(out, name.data(), name.size());
    out[name.size()] = '\0';
  }

  int dirFd_;
  std::size_t count_;
  std::unique_ptr<ResultFileState[]> files_;
  std::size_t held_ = 0;
};

std::size_t fileCount(std::span<const char> image) {
  RecordReader records(image);
  FileRecord record;
  std::size_t n = 0;
  while (records.next(record)) ++n;
  return n;
}

void sleepMilliseconds(long ms) {
  struct timespec pause {
    ms / 1000, (ms % 1000) * 1000000L
  };
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

}  // namespace

ResultJournal::~ResultJournal() {
  if (fd_ >= 0) ::close(fd_);
}

bool ResultJournal::acquire(bool create) {
  if (fd_ >= 0) return true;
  const ResultFileState journal = openResultFile(dirFd_, kFileName, create, true);
  if (journal.problem != ResultFileState::Problem::kNone) {
    fail(describeProblem(kFileName, journal) + kNothingReplaced);
  }
  if (journal.fd < 0) return false;  // none, and none asked for
  fd_ = journal.fd;
  constexpr long kPollMilliseconds = 20;
  for (long waited = 0;; waited += kPollMilliseconds) {
    if (fileCalls::lockFile(fd_, LOCK_EX | LOCK_NB) == 0) break;
    if (errno != EWOULDBLOCK && errno != EINTR) {
      fail(systemError("lock", kFileName, errno) + kNothingReplaced);
    }
    if (waited >= kLockWaitMilliseconds) fail("another run is using this directory");
    sleepMilliseconds(kPollMilliseconds);
  }
  return true;
}

void ResultJournal::markApplied() {
  if (fileCalls::writeAllAt(fd_, kApplied.data(), kApplied.size(), kStateOffset) != 0) {
    fail(systemError("mark", kFileName, errno) +
         " as applied; every result file was replaced (the next run rewrites them from the "
         "journal, with the same bytes)");
  }
}

std::size_t ResultJournal::applyPending() {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) fail(systemError("read", kFileName, errno) + kNothingReplaced);
  if (info.st_size == 0) return 0;  // made by a run that stopped before writing it
  char header[kHeaderSize];
  const ssize_t got = ::pread(fd_, header, sizeof header, 0);
  if (got < 0) fail(systemError("read", kFileName, errno) + kNothingReplaced);
  const std::uint64_t size = claimedImageSize(std::span<const char>(header, std::size_t(got)));
  if (size == 0) {
    const std::size_t compared = std::min(std::size_t(got), kMagic.size());
    if (std::string_view(header, compared) != kMagic.substr(0, compared)) {
      fail(std::string(kFileName) + " is not a journal of solbound (move it away to run here)" +
           kNothingReplaced);
    }
    return 0;  // a header cut short: never completed
  }
  if (std::string_view(header + kStateOffset, 8) != kComplete) return 0;
  if (size > kMaxImageBytes || size > static_cast<std::uint64_t>(info.st_size)) return 0;
  const auto bytes = static_cast<std::size_t>(size);
  const std::unique_ptr<char[]> image = std::make_unique_for_overwrite<char[]>(bytes);
  for (std::size_t done = 0; done < bytes;) {
    const ssize_t n = ::pread(fd_, image.get() + done, bytes - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(systemError("read", kFileName, errno) + kNothingReplaced);
    if (n == 0) return 0;
    done += static_cast<std::size_t>(n);
  }
  const std::span<const char> whole(image.get(), bytes);
  bool applied = false;
  if (!isCompleteImage(whole, applied) || applied) return 0;  // torn: discarded
  const std::size_t count = fileCount(whole);
  Targets targets(dirFd_, count);
  static constexpr const char* kStillPending =
      "; the journal still holds the results of an interrupted run: solbound --recover "
      "finishes them once the cause is removed";
  targets.check(whole, 4096, kStillPending);
  targets.rewrite(whole, kStillPending);
  markApplied();
  return count;
}

std::size_t ResultJournal::finishInterruptedRun() {
  if (!acquire(false)) return 0;
  return applyPending();
}

void ResultJournal::replaceResults(ResultSet& results) {
  acquire(true);
  applyPending();
  const std::span<const char> image = results.seal();

  struct stat journal {};
  if (::fstat(fd_, &journal) != 0) fail(systemError("write", kFileName, errno) + kNothingReplaced);
  const off_t block = journal.st_blksize > 0 ? journal.st_blksize : 4096;
  Targets targets(dirFd_, fileCount(image));
  const off_t needed = targets.check(image, block, kNothingReplaced);

  // Room for the new files, held by the journal until the journal is complete: a full disk
  // stops the run here, before any result file is touched.
  const auto imageEnd = static_cast<off_t>(image.size());
  const off_t reserveAt = (std::max({imageEnd, static_cast<off_t>(journal.st_size),
                                     static_cast<off_t>(journal.st_blocks) * 512}) +
                           block - 1) /
                          block * block;
  bool reserved = false;
  if (needed > 0) {
    if (fileCalls::reserveSpace(fd_, FALLOC_FL_KEEP_SIZE, reserveAt, needed) == 0) {
      reserved = true;
    } else if (errno != EOPNOTSUPP && errno != ENOSYS) {
      fail(systemError("write", kFileName, errno) + kNothingReplaced);
    }
  }
  // From here a failure must leave the journal marked as not complete.
  const auto abandon = [this](const std::string& message) {
    fileCalls::writeAllAt(fd_, kWriting.data(), kWriting.size(), kStateOffset);
    fail(message + kNothingReplaced);
  };
  if (fileCalls::writeAllAt(fd_, image.data(), image.size(), 0) != 0) {
    abandon(systemError("write", kFileName, errno));
  }
  // On disk before any result file is touched: a power failure during the rewrites leaves a
  // complete journal for the next run.
  if (fileCalls::syncData(fd_) != 0) abandon(systemError("write", kFileName, errno));
  if (reserved && fileCalls::reserveSpace(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE,
                                          reserveAt, needed) != 0) {
    abandon(systemError("write", kFileName, errno));
  }
  targets.rewrite(image,
                  "; the journal holds every result of this run: solbound --recover (or the next "
                  "run) finishes replacing them once the cause is removed");
  markApplied();
}

}  // namespace solbound
