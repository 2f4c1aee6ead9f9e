#include "files/resultTargets.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/runFailure.hpp"
#include "files/fileCalls.hpp"
#include "files/fileLayout.hpp"
#include "files/resultSet.hpp"

namespace solbound {
namespace {

using namespace journalLayout;

/// Descriptors kept free for everything else a run opens.
constexpr std::size_t kSpareDescriptors = 64;

[[noreturn]] void fail(const std::string& message) {
  throw OutputFailure(message);
}

std::string systemError(const char* doing, const char* name, int error) {
  return std::string("cannot ") + doing + " " + name + ": " + std::strerror(error);
}

/// A record's name as a C string.
struct RecordName {
  explicit RecordName(std::string_view name) {
    std::memcpy(text, name.data(), name.size());
    text[name.size()] = '\0';
  }
  char text[kMaxNameLength + 1];
};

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

/// How many files can be held open at once: the descriptor limit, raised where allowed, less
/// the spare ones and those other runs of the process hold (taken from the shared budget).
std::size_t descriptorsForFiles(std::size_t count) {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  const rlim_t wanted = static_cast<rlim_t>(count + kSpareDescriptors);
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
    struct rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  const std::size_t available = limit.rlim_cur == RLIM_INFINITY
                                    ? count + kSpareDescriptors
                                    : static_cast<std::size_t>(limit.rlim_cur);
  return takeDescriptors(count, available > kSpareDescriptors ? available - kSpareDescriptors : 0);
}

/// Writes `size` zero bytes from the start of `fd`: the blocks of a new file where the file
/// system cannot allocate them otherwise.
int writeZeros(int fd, off_t size) {
  static const char zeros[16384] = {};
  for (off_t at = 0; at < size;) {
    const auto n = static_cast<std::size_t>(std::min<off_t>(size - at, sizeof zeros));
    if (fileCalls::writeAllAt(fd, zeros, n, at) != 0) return -1;
    at += static_cast<off_t>(n);
  }
  return 0;
}

bool unsupported(int error) {
  return error == EOPNOTSUPP || error == ENOSYS;
}

/// True when the file on `fd` holds `size` bytes, all zero.
bool holdsZerosAlone(int fd, off_t size) {
  char block[16384];
  for (off_t at = 0; at < size;) {
    const ssize_t n = ::pread(fd, block, sizeof block, at);
    if (n <= 0) return false;
    if (std::any_of(block, block + n, [](char c) { return c != 0; })) return false;
    at += n;
  }
  return true;
}

/// Removes `name` when it is a file a stopped run created (empty, or zeros no longer than
/// `recordSize`); else gives back any blocks allocated beyond its end. True when removed.
bool removeIfCreated(int directory, const char* name, std::size_t recordSize, bool existedBefore) {
  struct stat info {};
  if (::fstatat(directory, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
      info.st_nlink != 1) {
    return false;
  }
  const int fd = ::openat(directory, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool created = !existedBefore && info.st_size <= static_cast<off_t>(recordSize) &&
                       holdsZerosAlone(fd, info.st_size);
  const off_t blocks = (info.st_size + 4095) / 4096 * 4096;
  if (!created && static_cast<off_t>(info.st_blocks) * 512 > blocks) {
    (void)::ftruncate(fd, info.st_size);  // the blocks reserved beyond its end
  }
  ::close(fd);
  return created && ::unlinkat(directory, name, 0) == 0;
}

}  // namespace

ResultTargets::ResultTargets(int directory, std::size_t count)
    : directory_(directory),
      count_(count),
      files_(std::make_unique<ResultFileState[]>(count)),
      grown_(std::make_unique<bool[]>(count)),
      held_(descriptorsForFiles(count)) {}

ResultTargets::~ResultTargets() {
  for (std::size_t k = 0; k < count_; ++k) release(k);
  heldByAllRuns -= held_;
}

void ResultTargets::release(std::size_t k) {
  if (files_[k].fd >= 0) ::close(files_[k].fd);
  files_[k].fd = -1;
}

void ResultTargets::open(std::size_t k, const FileRecord& record, ResultOpen how,
                         const char* after) {
  const RecordName name(record.name);
  ResultFileState& state = files_[k];
  state = openResultFile(directory_, name.text, how);
  if (state.problem != ResultFileState::Problem::kNone) {
    fail(describeProblem(name.text, state) + after);
  }
  createFirst_ = !state.existed;
}

void ResultTargets::checkSummaries(ResultSet& results, const char* after) {
  RecordReader records(results.unsealed());
  FileRecord record;
  for (std::size_t k = 0; k < count_ && records.next(record); ++k) {
    if (record.name != kRectangularFile && record.name != kPolarFile) continue;
    open(k, record, ResultOpen::kExisting, after);
    if (files_[k].existed) results.addRecordFlags(record.offset, kExistedBefore);
  }
}

void ResultTargets::reserve(std::size_t k, const FileRecord& record, const char* after) {
  ResultFileState& state = files_[k];
  const auto size = static_cast<off_t>(record.bytes.size());
  if (size == 0 || ((record.flags & kKeepExisting) != 0 && state.existed)) return;
  const RecordName name(record.name);
  if (state.created) {
    // Its whole new size, so that the rewrite only fills blocks it has.
    if (fileCalls::reserveSpace(state.fd, 0, 0, size) == 0) return;
    if (!unsupported(errno) || writeZeros(state.fd, size) != 0) {
      fail(systemError("create", name.text, errno) + after);
    }
    return;
  }
  if (state.allocated >= size) return;
  // The blocks past the end it has now, without changing its size or its bytes.
  if (fileCalls::reserveSpace(state.fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) {
    grown_[k] = size > state.size;
  } else if (!unsupported(errno)) {
    fail(systemError("write", name.text, errno) + after);
  }
}

void ResultTargets::prepare(std::span<const char> image, const char* after) {
  RecordReader records(image);
  FileRecord record;
  for (std::size_t k = 0; k < count_ && records.next(record); ++k) {
    ResultFileState& state = files_[k];
    if (!state.existed) {
      open(k, record, createFirst_ ? ResultOpen::kCreateFirst : ResultOpen::kCreate, after);
    }
    reserve(k, record, after);
    if (k >= held_) release(k);
  }
}

void ResultTargets::giveBack(std::span<const char> image) {
  RecordReader records(image);
  FileRecord record;
  for (std::size_t k = 0; k < count_ && records.next(record); ++k) {
    const RecordName name(record.name);
    ResultFileState& state = files_[k];
    if (state.created) {
      release(k);
      (void)::unlinkat(directory_, name.text, 0);
      state.created = false;
    } else if (grown_[k]) {
      const int fd = state.fd >= 0 ? state.fd
                                   : ::openat(directory_, name.text,
                                              O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      // Cut back to the size it has: the blocks reserved past its end are freed.
      if (fd >= 0) (void)::ftruncate(fd, state.size);
      if (fd >= 0 && fd != state.fd) ::close(fd);
      grown_[k] = false;
    }
    release(k);
  }
}

void ResultTargets::rewrite(std::span<const char> image, const char* after) {
  RecordReader records(image);
  FileRecord record;
  for (std::size_t k = 0; k < count_ && records.next(record); ++k) {
    const RecordName name(record.name);
    ResultFileState& state = files_[k];
    if (state.fd < 0) {
      const ResultFileState checked = state;
      state = openResultFile(directory_, name.text, ResultOpen::kCreate);
      if (state.problem != ResultFileState::Problem::kNone) {
        fail(describeProblem(name.text, state) + after);
      }
      state.existed = checked.existed;
      state.created = checked.created;
    }
    if ((record.flags & kKeepExisting) == 0 || !state.existed) {
      const auto size = static_cast<off_t>(record.bytes.size());
      if (fileCalls::writeAllAt(state.fd, record.bytes.data(), record.bytes.size(), 0) != 0) {
        fail(systemError("write", name.text, errno) + after);
      }
      if (state.size > size && fileCalls::truncateFile(state.fd, size) != 0) {
        fail(systemError("cut", name.text, errno) + after);
      }
    }
    const int fd = state.fd;
    state.fd = -1;
    if (fileCalls::closeFile(fd) != 0) fail(systemError("close", name.text, errno) + after);
  }
}

std::size_t removeCreatedFiles(int directory, std::span<const char> image) {
  RecordReader records(image);
  FileRecord record;
  std::size_t removed = 0;
  while (records.next(record)) {
    const RecordName name(record.name);
    removed += removeIfCreated(directory, name.text, record.bytes.size(),
                               (record.flags & kExistedBefore) != 0);
  }
  return removed;
}

}  // namespace solbound
