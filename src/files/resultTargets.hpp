#pragma once
// The result files of one journal image on their way from the image to the disk: checked (a
// regular file of one link, never a link or a special file), the missing ones created under
// their own names and every one given the room its new bytes need before the journal is
// complete, so that replacing them needs no new block or inode; then rewritten in place. Each
// file is held open (while descriptors allow) from its check to its rewrite.

#include <cstddef>
#include <memory>
#include <span>

#include <sys/types.h>

#include "files/journalImage.hpp"
#include "files/safeOpen.hpp"

namespace solbound {

class ResultSet;

class ResultTargets {
 public:
  /// The `count` files of an image in `directory`.
  ResultTargets(int directory, std::size_t count);
  ResultTargets(const ResultTargets&) = delete;
  ResultTargets& operator=(const ResultTargets&) = delete;
  ~ResultTargets();

  /// Before the image is sealed: checks the summary files that exist and marks their records
  /// kExistedBefore, so that they are never taken for files a stopped run created. Raises
  /// OutputFailure with `after` appended.
  void checkSummaries(ResultSet& results, const char* after);

  /// Checks every other file, creates the missing ones and gives every file its room: the
  /// blocks of its new size allocated (fallocate; zeros written where the file system has no
  /// fallocate). Raises OutputFailure with `after` appended; `giveBack` then undoes it.
  void prepare(std::span<const char> image, const char* after);

  /// Removes the files `prepare` created and gives back the blocks it allocated beyond the
  /// end of the files that exist: every earlier file as it was.
  void giveBack(std::span<const char> image);

  /// Rewrites every file of the image in place; raises OutputFailure with `after` appended.
  void rewrite(std::span<const char> image, const char* after);

 private:
  void open(std::size_t k, const FileRecord& record, ResultOpen how, const char* after);
  void reserve(std::size_t k, const FileRecord& record, const char* after);
  void release(std::size_t k);

  int directory_;
  std::size_t count_;
  std::unique_ptr<ResultFileState[]> files_;
  std::unique_ptr<bool[]> grown_;  // blocks allocated beyond the end of a file that existed
  std::size_t held_ = 0;           // files held open between prepare and rewrite
  bool createFirst_ = false;       // the last file probed was missing: try creating first
};

/// Removes, for a journal image whose run stopped before it was complete, the files that run
/// created: each record's file that did not exist before (no kExistedBefore) and is still
/// empty or zeros alone, no longer than its record. The number removed.
std::size_t removeCreatedFiles(int directory, std::span<const char> image);

}  // namespace solbound
