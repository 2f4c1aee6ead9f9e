#pragma once
// The new contents of every file a run writes, held in memory in the layout of the journal
// (docs/file-formats.md, ".solbound.jnl"): a header, then per file a record with its name and
// all its bytes. The run fills it point by point; the journal writes it out in one piece and
// then rewrites each result file from it. One buffer, sized once per run.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace solbound {

/// Text appended into room that someone else owns; more text than room is a programming error.
class TextBuffer {
 public:
  TextBuffer() = default;
  TextBuffer(char* room, std::size_t capacity) : room_(room), capacity_(capacity) {}
  void write(std::string_view bytes);
  std::string_view view() const { return {room_, size_}; }

 private:
  char* room_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

/// Layout of the journal image.
namespace journalLayout {
inline constexpr std::string_view kMagic = "SBJOURN1";
inline constexpr std::string_view kWriting = "WRITING ";
inline constexpr std::string_view kComplete = "COMPLETE";
inline constexpr std::string_view kApplied = "APPLIED ";
inline constexpr std::size_t kStateOffset = 8;
inline constexpr std::size_t kHeaderSize = 48;
inline constexpr std::size_t kRecordHeaderSize = 8;
inline constexpr std::size_t kMaxNameLength = 64;
/// Record flag: a file that exists is left as it is (a run without points).
inline constexpr unsigned kKeepExisting = 1;
}  // namespace journalLayout

/// One file of an image.
struct FileRecord {
  std::string_view name;
  std::string_view bytes;
  unsigned flags = 0;
};

/// Walks the records of a checked image.
class RecordReader {
 public:
  explicit RecordReader(std::span<const char> image);
  /// The next record; false after the last.
  bool next(FileRecord& record);

 private:
  std::span<const char> image_;
  std::size_t at_;
};

/// True when `image` is a whole journal image (its size and checksum hold, every record lies
/// within it) marked complete or applied; `applied` tells which.
bool isCompleteImage(std::span<const char> image, bool& applied);
/// The image size a header claims (0 when the magic is missing); `header` holds kHeaderSize
/// bytes.
std::uint64_t claimedImageSize(std::span<const char> header);

class ResultSet {
 public:
  /// Room for every file of a run of `pointCount` points.
  explicit ResultSet(int pointCount);
  ResultSet(const ResultSet&) = delete;
  ResultSet& operator=(const ResultSet&) = delete;

  /// Starts the next file; its bytes go into the returned buffer until endFile.
  TextBuffer beginFile(std::string_view name, unsigned flags = 0);
  void endFile(const TextBuffer& text);
  void addFile(std::string_view name, std::string_view bytes, unsigned flags = 0);

  /// Completes the header (size, count, checksum, state "complete"): the image to write.
  std::span<const char> seal();

  /// Room that the summary files of the run need, each.
  static std::size_t summaryCapacity(int pointCount);

 private:
  std::size_t capacity_;
  std::unique_ptr<char[]> image_;
  std::size_t size_;
  std::size_t fileCount_ = 0;
  std::size_t openRecord_ = 0;  // start of the record begun last, 0: none
};

}  // namespace solbound
