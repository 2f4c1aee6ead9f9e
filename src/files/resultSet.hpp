#pragma once
// The new contents of every file a run writes, held in memory in the layout of the journal
// (journalImage; docs/file-formats.md, ".solbound.jnl"): a header, then per file a record with
// its name and all its bytes. The run fills it point by point; the journal writes it out in one
// piece and then rewrites each result file from it. One buffer, sized once per run.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

#include "files/journalImage.hpp"

namespace solbound {

/// Text appended into room that someone else owns; more text than room is a programming error.
class TextBuffer {
 public:
  TextBuffer() = default;
  TextBuffer(char* room, std::size_t capacity) : room_(room), capacity_(capacity) {}
  void write(std::string_view bytes);
  /// write() of a line whose length is fixed by its layout: the copy is then made in place,
  /// without a call (a line of another length is written as it is).
  template <std::size_t length>
  void writeLine(std::string_view line) {
    if (line.size() != length) return write(line);
    if (length > capacity_ - size_) beyondRoom();
    std::memcpy(room_ + size_, line.data(), length);
    size_ += length;
  }
  std::string_view view() const { return {room_, size_}; }

 private:
  [[noreturn]] static void beyondRoom();
  char* room_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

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

  /// The image so far, header not yet complete.
  std::span<const char> unsealed() const { return {image_.get(), size_}; }
  /// Adds `flags` to the record that starts at `offset` (before the image is sealed).
  void addRecordFlags(std::size_t offset, unsigned flags);

  /// Completes the header (size, count, checksum) in the state "writing": the image to write.
  /// The journal marks it complete once every file has its room.
  std::span<const char> seal();

  /// Files added so far.
  std::size_t fileCount() const { return fileCount_; }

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
