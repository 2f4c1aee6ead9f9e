// Room on the disk: runs over an earlier run on a small tmpfs and on a small ext4 file system,
// with every amount of free space and of free inodes around what the new run needs. A run
// either completes or stops with "nothing was replaced" leaving the folder wholly as it was,
// without `--recover`, with every block and inode it took given back; the journal never holds
// more blocks than its content needs.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "faultSupport.hpp"
#include "runScenario.hpp"
#include "testSupport.hpp"

namespace solbound {
namespace {

namespace fs = std::filesystem;
using test::RunPair;
using test::Scenario;

enum class DiskKind { kTmpfs, kExt4 };

/// Moves the test process into a mount namespace of its own (once), where the mounts it and its
/// children make are private to them: they go away with the process however it ends, killed by
/// a timeout as well, instead of staying mounted on the machine. Where that is not allowed, the
/// mounts are made where the process is and removed by their owners only.
void ownMountNamespace() {
  static const bool own = ::unshare(CLONE_NEWNS) == 0 &&
                          ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  (void)own;
}

/// A small file system mounted as the folder "disk" of `where` for the lifetime of the object,
/// with a run folder on it: a tmpfs, or an ext4 image on a loop device.
class ScratchDisk {
 public:
  ScratchDisk(const fs::path& where, DiskKind kind, long megabytes, long inodes)
      : path_(where / "disk"), run_(path_ / "run") {
    fs::create_directory(path_);
    if (::geteuid() != 0) {
      error_ = "not running as root";
      return;
    }
    ownMountNamespace();
    if (kind == DiskKind::kTmpfs) {
      const std::string options =
          "size=" + std::to_string(megabytes) + "m,nr_inodes=" + std::to_string(inodes);
      if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        error_ = std::string("mount tmpfs: ") + std::strerror(errno);
        return;
      }
    } else {
      const fs::path image = where / "disk.img";
      const std::string make = "truncate -s " + std::to_string(megabytes) + "M '" + image.string() +
                               "' && mkfs.ext4 -q -F -b 4096 -m 0 -N " + std::to_string(inodes) +
                               " '" + image.string() + "' > /dev/null 2>&1 && mount -o loop '" +
                               image.string() + "' '" + path_.string() + "' 2> /dev/null";
      if (std::system(make.c_str()) != 0) {
        error_ = "no ext4 image could be made and mounted on a loop device (mkfs.ext4, mount)";
        return;
      }
    }
    mounted_ = true;
    // A folder of its own: an ext4 root holds lost+found.
    fs::create_directory(run_);
  }
  ~ScratchDisk() {
    if (!mounted_) return;
    if (::umount2(path_.c_str(), 0) != 0) ::umount2(path_.c_str(), MNT_DETACH);
  }
  ScratchDisk(const ScratchDisk&) = delete;
  ScratchDisk& operator=(const ScratchDisk&) = delete;
  bool mounted() const { return mounted_; }
  /// The run folder on the disk.
  const fs::path& run() const { return run_; }
  /// A folder beside the disk, not on it.
  fs::path outside() const { return path_.parent_path(); }
  const std::string& error() const { return error_; }

  /// Takes all free blocks but about `blocks` with one file beside the run folder (allocated,
  /// not written: quick).
  void leaveFreeBlocks(long blocks) const {
    const int fd =
        ::open((path_ / "FILLER.BIN").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    struct statvfs info {};
    ::fstatvfs(fd, &info);
    for (long take = static_cast<long>(info.f_bavail) - blocks; take > 0; take -= 4) {
      if (::fallocate(fd, 0, 0, static_cast<off_t>(take) * 4096) == 0) break;
      EXPECT_EQ(errno, ENOSPC);
      EXPECT_EQ(::ftruncate(fd, 0), 0);
    }
    ::close(fd);
  }

  /// Uses up the free inodes but `inodes` with empty files in a folder beside the run folder.
  void leaveFreeInodes(long inodes) const {
    fs::create_directory(path_ / "FILLER.DIR");
    long made = 0;
    for (;; ++made) {
      const std::string name = (path_ / "FILLER.DIR" / std::to_string(made)).string();
      const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      if (fd < 0) break;
      ::close(fd);
    }
    for (long k = 0; k < inodes && k < made; ++k) {
      fs::remove(path_ / "FILLER.DIR" / std::to_string(made - 1 - k));
    }
  }

  void removeFillers() const {
    fs::remove(path_ / "FILLER.BIN");
    fs::remove_all(path_ / "FILLER.DIR");
  }

  /// Blocks of 4 KiB the run folder itself (its entries) and the journal take.
  long folderBlocks() const {
    long blocks = 0;
    for (const fs::path& file : {run_, run_ / ".solbound.jnl"}) {
      struct stat info {};
      if (::stat(file.c_str(), &info) == 0) blocks += static_cast<long>(info.st_blocks) / 8;
    }
    return blocks;
  }

  /// Free blocks and free inodes now.
  std::pair<unsigned long, unsigned long> free() const {
    ::sync();
    struct statvfs info {};
    ::statvfs(run_.c_str(), &info);
    return {info.f_bfree, info.f_ffree};
  }

 private:
  fs::path path_;
  fs::path run_;
  bool mounted_ = false;
  std::string error_;
};

/// The journal's blocks are within its size rounded up to whole blocks (and, on ext4, one block
/// of its extent tree, which a journal written in more than four pieces needs).
void expectJournalWithinItsSize(const fs::path& dir, DiskKind kind, const std::string& context) {
  struct stat info {};
  if (::stat((dir / ".solbound.jnl").c_str(), &info) != 0) return;
  const long long roundedUp =
      (info.st_size + 4095) / 4096 * 4096 + (kind == DiskKind::kExt4 ? 4096 : 0);
  EXPECT_LE(static_cast<long long>(info.st_blocks) * 512, roundedUp)
      << context << ": the journal of " << info.st_size << " bytes holds " << info.st_blocks
      << " blocks of 512 bytes";
}

enum class Shortage { kBlocks, kInodes };

struct SweepCase {
  const char* name;
  RunPair pair;
  bool keepEarlierJournal;  // false: the earlier results of a program that kept no journal
};

/// Runs `c` with every amount of free blocks (or inodes) from 0 to `most` in steps of `step`.
/// Returns the runs that completed and those refused.
std::pair<int, int> sweep(const fs::path& where, DiskKind kind, const SweepCase& c,
                          Shortage shortage, long most, long step) {
  const ScratchDisk disk(where, kind, kind == DiskKind::kExt4 ? 16 : 8,
                         shortage == Shortage::kInodes ? 400 : 4000);
  if (!disk.mounted()) return {-1, -1};
  const fs::path& dir = disk.run();
  Scenario s = test::makeScenario(dir, c.pair);
  if (!c.keepEarlierJournal) s.journalBefore.clear();
  int completed = 0, refused = 0;
  for (long left = 0; left <= most; left += step) {
    disk.removeFillers();
    test::restore(dir, s);
    if (shortage == Shortage::kBlocks) {
      disk.leaveFreeBlocks(left);
    } else {
      disk.leaveFreeInodes(left);
    }
    const auto freeBefore = disk.free();
    const long folderBefore = disk.folderBlocks();
    const test::RunResult r = test::runSolbound(dir, disk.outside() / "console");
    const auto freeAfter = disk.free();
    const long folderGrowth = disk.folderBlocks() - folderBefore;
    const std::string context =
        std::string(c.name) + ", " + std::to_string(left) +
        (shortage == Shortage::kBlocks ? " free blocks: " : " free inodes: ") + r.console;
    expectJournalWithinItsSize(dir, kind, context);
    if (r.status == 0) {
      EXPECT_EQ(test::whichRun(dir, s), "new") << context;
      ++completed;
      continue;
    }
    EXPECT_EQ(r.status, 3) << context;
    EXPECT_NE(r.console.find("No space left on device; nothing was replaced\n"), std::string::npos)
        << context;
    EXPECT_EQ(test::whichRun(dir, s), "old") << context;
    // Every block and inode the run took is free again (the journal of the earlier run, done
    // with, may give back more), but for what the folder's entries and the journal's extent
    // tree took: ext4 shrinks neither a directory when the files it named are removed nor the
    // index of a file cut back (the journal's size is checked above).
    EXPECT_GE(static_cast<long>(freeAfter.first) + folderGrowth,
              static_cast<long>(freeBefore.first))
        << context;
    EXPECT_GE(freeAfter.second, freeBefore.second) << context;
    ++refused;
    if (!s.earlierInputs.empty() && c.keepEarlierJournal) {
      // The earlier run again, on the disk as the refused run left it: it finds its room and
      // needs no --recover.
      test::writeFiles(dir, s.earlierInputs);
      const test::RunResult again = test::runSolbound(dir, disk.outside() / "console");
      EXPECT_EQ(again.status, 0) << context << "; the earlier run again: " << again.console;
      test::writeFiles(dir, s.newInputs);
    }
  }
  disk.removeFillers();
  return {completed, refused};
}

const SweepCase kSweepCases[] = {
    // Every file rewritten in place: a full disk does not stop it.
    {"the same points again", {30, 30}, true},
    // 60 files to create, the journal to grow.
    {"more points on another grid", {20, 50, true}, true},
    {"fewer points", {50, 20}, true},
    {"earlier results without a journal", {20, 30}, false},
    {"a fresh folder", {0, 30}, true},
};

void sweepEveryCase(DiskKind kind) {
  for (const SweepCase& c : kSweepCases) {
    for (const Shortage shortage : {Shortage::kBlocks, Shortage::kInodes}) {
      test::ScopedRunDir dir;
      const bool blocks = shortage == Shortage::kBlocks;
      const auto [completed, refused] =
          sweep(dir.path(), kind, c, shortage, blocks ? 200 : 120, blocks ? 5 : 4);
      if (completed < 0) {
        const ScratchDisk probe(dir.path(), kind, 8, 100);
        GTEST_SKIP() << "no scratch file system: " << probe.error();
      }
      const std::string what = std::string(c.name) + (blocks ? ", blocks" : ", inodes");
      EXPECT_GT(completed, 0) << what;
      if (std::string(c.name) == "the same points again") {
        EXPECT_EQ(refused, 0) << what;
      } else if (std::string(c.name) != "fewer points") {
        EXPECT_GT(refused, 0) << what;
      }
    }
  }
}

TEST(DiskRoom, TmpfsSweepsLeaveEveryFolderWhollyOldOrNew) {
  sweepEveryCase(DiskKind::kTmpfs);
}

TEST(DiskRoom, Ext4SweepsLeaveEveryFolderWhollyOldOrNew) {
  sweepEveryCase(DiskKind::kExt4);
}

}  // namespace
}  // namespace solbound
