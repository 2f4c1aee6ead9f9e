#include "files/resultJournal.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "common/runFailure.hpp"
#include "files/fileCalls.hpp"
#include "files/journalImage.hpp"
#include "files/resultTargets.hpp"
#include "files/safeOpen.hpp"

namespace solbound {
namespace {

using namespace journalLayout;

constexpr const char* kNothingReplaced = "; nothing was replaced";
constexpr const char* kStillPending =
    "; the journal still holds the results of an interrupted run: solbound --recover "
    "finishes them once the cause is removed";

/// Largest journal image a run of the most points writes is about 2.6 MB; a header claiming
/// more is not one of ours.
constexpr std::uint64_t kMaxImageBytes = std::uint64_t{64} << 20;

[[noreturn]] void fail(const std::string& message) {
  throw OutputFailure(message);
}

std::string systemError(const char* doing, const char* name, int error) {
  return std::string("cannot ") + doing + " " + name + ": " + std::strerror(error);
}

/// Reads `bytes` bytes of `fd` from its start into `image`; false when the file is shorter.
bool readImage(int fd, char* image, std::size_t bytes) {
  for (std::size_t done = 0; done < bytes;) {
    const ssize_t n = ::pread(fd, image + done, bytes - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(systemError("read", ResultJournal::kFileName, errno) + kNothingReplaced);
    if (n == 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

/// The size of the image the journal on `fd` holds when its state asks for a look at its
/// records (complete, or a run stopped while writing); 0 when there is nothing to do.
std::size_t pendingImageSize(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    fail(systemError("read", ResultJournal::kFileName, errno) + kNothingReplaced);
  }
  if (info.st_size == 0) return 0;  // made by a run that stopped before writing it
  char header[kHeaderSize];
  const ssize_t got = ::pread(fd, header, sizeof header, 0);
  if (got < 0) fail(systemError("read", ResultJournal::kFileName, errno) + kNothingReplaced);
  const std::uint64_t size = claimedImageSize(std::span<const char>(header, std::size_t(got)));
  if (size == 0) {
    const std::size_t compared = std::min(std::size_t(got), kMagic.size());
    if (std::string_view(header, compared) != kMagic.substr(0, compared)) {
      fail(std::string(ResultJournal::kFileName) +
           " is not a journal of solbound (move it away to run here)" + kNothingReplaced);
    }
    return 0;  // a header cut short: never completed
  }
  const std::string_view state(header + kStateOffset, 8);
  if (state != kComplete && state != kWriting) return 0;
  if (size > kMaxImageBytes || size > static_cast<std::uint64_t>(info.st_size)) return 0;
  return static_cast<std::size_t>(size);
}

}  // namespace

ResultJournal::~ResultJournal() {
  if (fd_ >= 0) ::close(fd_);
}

bool ResultJournal::acquire(bool create) {
  if (fd_ >= 0) return true;
  lock_.acquire();
  const ResultFileState journal = openResultFile(
      directory_, kFileName, create ? ResultOpen::kCreate : ResultOpen::kExisting, true);
  if (journal.problem != ResultFileState::Problem::kNone) {
    fail(describeProblem(kFileName, journal) + kNothingReplaced);
  }
  if (journal.fd < 0) return false;  // none, and none asked for
  fd_ = journal.fd;
  createdJournal_ = journal.created;
  lock_.alsoLock(fd_);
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
  const std::size_t bytes = pendingImageSize(fd_);
  if (bytes == 0) return 0;
  const std::unique_ptr<char[]> image = std::make_unique_for_overwrite<char[]>(bytes);
  if (!readImage(fd_, image.get(), bytes)) return 0;
  const std::span<const char> whole(image.get(), bytes);
  const ImageCheck check = checkImage(whole);
  switch (check.state) {
    case ImageState::kForeign:
      fail(std::string(kFileName) + " is not a journal that a run writes: " + check.foreignReason +
           "; nothing of it was applied (move it away to run here)" + kNothingReplaced);
    case ImageState::kWriting:
      // A run stopped before its journal was complete: what it created goes, the journal's
      // room with it.
      removed_ += removeCreatedFiles(directory_, whole);
      (void)::ftruncate(fd_, 0);
      return 0;
    case ImageState::kComplete: {
      ResultTargets targets(directory_, check.records);
      targets.prepare(whole, kStillPending);
      targets.rewrite(whole, kStillPending);
      markApplied();
      return check.records;
    }
    case ImageState::kTorn:
    case ImageState::kApplied:
      break;
  }
  return 0;
}

std::size_t ResultJournal::finishInterruptedRun() {
  if (!acquire(false)) return 0;
  return applyPending();
}

off_t ResultJournal::writeImage(std::span<const char> image) {
  struct stat journal {};
  if (::fstat(fd_, &journal) != 0) fail(systemError("write", kFileName, errno));
  writtenOver_ = journal.st_size;  // from here the earlier journal is being overwritten
  if (fileCalls::writeAllAt(fd_, image.data(), image.size(), 0) != 0) {
    fail(systemError("write", kFileName, errno));
  }
  // The journal holds no more than its image: a longer earlier one gives its blocks back.
  const auto end = static_cast<off_t>(image.size());
  if (journal.st_size > end && fileCalls::truncateFile(fd_, end) != 0) {
    fail(systemError("write", kFileName, errno));
  }
  return journal.st_size;
}

void ResultJournal::abandonImage() {
  if (createdJournal_) {
    (void)::unlinkat(directory_, kFileName, 0);
    return;
  }
  if (writtenOver_ < 0) return;  // the earlier journal is as it was
  // No size in its header: never taken for a journal again. It keeps the blocks the earlier
  // journal had, so that a run of the earlier size finds its room, and gives back the rest.
  static constexpr char kNoSize[8] = {};
  (void)::pwrite(fd_, kNoSize, sizeof kNoSize, static_cast<off_t>(kSizeOffset));
  struct stat journal {};
  if (::fstat(fd_, &journal) == 0 && journal.st_size > writtenOver_) {
    (void)::ftruncate(fd_, writtenOver_);
  }
}

void ResultJournal::replaceResults(ResultSet& results) {
  acquire(true);
  applyPending();
  ResultTargets targets(directory_, results.fileCount());
  std::span<const char> image;
  try {
    targets.checkSummaries(results, "");
    image = results.seal();
    writeImage(image);
    targets.prepare(image, "");
    // On disk before any result file is touched: a power failure during the rewrites leaves a
    // complete journal for the next run.
    if (fileCalls::writeAllAt(fd_, kComplete.data(), kComplete.size(), kStateOffset) != 0 ||
        fileCalls::syncData(fd_) != 0) {
      fail(systemError("write", kFileName, errno));
    }
  } catch (const OutputFailure& failure) {
    // Every file created goes, every block taken is given back, the journal's too.
    targets.giveBack(image);
    abandonImage();
    fail(failure.what() + std::string(kNothingReplaced));
  }
  targets.rewrite(image,
                  "; the journal holds every result of this run: solbound --recover (or the next "
                  "run) finishes replacing them once the cause is removed");
  markApplied();
}

}  // namespace solbound
