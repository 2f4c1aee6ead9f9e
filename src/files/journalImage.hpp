#pragma once
// The image of the journal .solbound.jnl (docs/file-formats.md): a header of 48 bytes, then per
// result file a record with its name and all its bytes. The run builds it in memory
// (`ResultSet`); the journal writes it out and reads it back. Reading an image trusts nothing
// in it: every length is checked against what is left before it is used, and an image that
// names a file no run writes is foreign.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/limits.hpp"

namespace solbound {

/// Layout of the journal image.
namespace journalLayout {
inline constexpr std::string_view kMagic = "SBJOURN1";
inline constexpr std::string_view kWriting = "WRITING ";
inline constexpr std::string_view kComplete = "COMPLETE";
inline constexpr std::string_view kApplied = "APPLIED ";
inline constexpr std::size_t kStateOffset = 8;
inline constexpr std::size_t kSizeOffset = 16;
inline constexpr std::size_t kCountOffset = 24;
inline constexpr std::size_t kChecksumOffset = 32;
inline constexpr std::size_t kHeaderSize = 48;
inline constexpr std::size_t kRecordHeaderSize = 8;
inline constexpr std::size_t kMaxNameLength = 64;
/// Record flag: a file that exists is left as it is (a run without points).
inline constexpr unsigned kKeepExisting = 1;
/// Record flag: the file existed when the run began, so it is never removed as one the run
/// created.
inline constexpr unsigned kExistedBefore = 2;
/// The most records an image of a run holds: two files per point, the summaries and TEMP.TXT.
inline constexpr std::size_t kMaxRecords = 2 * std::size_t{kMaxFrequencyPoints} + 3;
}  // namespace journalLayout

/// One file of an image.
struct FileRecord {
  std::string_view name;
  std::string_view bytes;
  unsigned flags = 0;
  std::size_t offset = 0;  // where the record starts in the image
};

/// Walks the records of an image; a record that does not fit in what is left ends the walk.
class RecordReader {
 public:
  explicit RecordReader(std::span<const char> image);
  /// The next record; false after the last, or at one that does not fit (then `end()` is
  /// short of the image's size).
  bool next(FileRecord& record);
  /// Offset just past the last record read.
  std::size_t end() const { return at_; }

 private:
  std::span<const char> image_;
  std::size_t at_;
};

/// What an image read back from a journal holds.
enum class ImageState {
  kTorn,      // not a whole image: size or checksum do not hold (a run stopped while writing)
  kWriting,   // whole, but the run stopped before it was complete
  kComplete,  // whole and complete: its files are still to be replaced
  kApplied,   // whole, and its files were replaced
  kForeign,   // whole, but not what a run writes (`foreignReason` says why)
};

struct ImageCheck {
  ImageState state = ImageState::kTorn;
  std::size_t records = 0;
  std::string foreignReason;  // for kForeign: "it names INPUT.TXT, which no run writes"
};

/// Checks an image read back whole from a journal: its size, checksum and state, then every
/// record (within the image, to its end, at most kMaxRecords, each a name a run writes, no name
/// twice).
ImageCheck checkImage(std::span<const char> image);

/// The image size a header claims (0 when the magic is missing); `header` holds kHeaderSize
/// bytes.
std::uint64_t claimedImageSize(std::span<const char> header);

/// True for the names a run writes: RTEVO.TXT, PTEVO.TXT, TEMP.TXT and the per-point names
/// `<label>R.TXT`, `<label>A.TXT` with the label as a point's frequency gives it (an integer
/// within 32 bits, no sign but a minus, no leading zero).
bool isRunFileName(std::string_view name);
/// True for the per-point names alone.
bool isPointFileName(std::string_view name);

/// Stores `value` little-endian in `bytes` bytes at `at`, and loads it back.
void storeLittle(char* at, int bytes, std::uint64_t value);
std::uint64_t loadLittle(const char* at, int bytes);

/// The checksum of an image: its header fields after the state and every record.
std::uint64_t imageChecksum(std::span<const char> image);

}  // namespace solbound
