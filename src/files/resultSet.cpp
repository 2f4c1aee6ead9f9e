/*
 * Builds a run's journal image in memory: a header, then one record per result file, all in one
 * buffer sized up front from the point count. beginFile writes a record's header and name and
 * lends the rest of the buffer as a TextBuffer; endFile stores the text's length and moves the end
 * past it. One record can be open at a time, and seal fills in the header last.
 */
#include "files/resultSet.hpp"

#include <cstring>
#include <stdexcept>

#include "files/fileLayout.hpp"

namespace solbound {
namespace {

using namespace journalLayout;

/// Room of one record holding `bytes` bytes under a per-point or fixed file name.
constexpr std::size_t recordRoom(std::size_t bytes) {
  return kRecordHeaderSize + 24 + bytes;
}

}  // namespace

void TextBuffer::beyondRoom() {
  throw std::logic_error("result text beyond its room");
}

void TextBuffer::write(std::string_view bytes) {
  // Subtracting from the capacity cannot wrap, as size_ never passes it: with 10 bytes left, 11
  // are refused.
  if (bytes.size() > capacity_ - size_) beyondRoom();
  std::memcpy(room_ + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

std::size_t ResultSet::summaryCapacity(int pointCount) {
  // A negative count becomes 0 before the cast, which would otherwise make it huge.
  return static_cast<std::size_t>(pointCount > 0 ? pointCount : 0) * kSummaryLineBytes;
}

ResultSet::ResultSet(int pointCount)
    : capacity_(kHeaderSize + recordRoom(kScratchLineBytes) +
                2 * recordRoom(summaryCapacity(pointCount)) +
                static_cast<std::size_t>(pointCount > 0 ? pointCount : 0) *
                    (recordRoom(kMaxRegionFileBytes) + recordRoom(kMaxArcFileBytes))),
      image_(std::make_unique_for_overwrite<char[]>(capacity_)),
      size_(kHeaderSize) {
  // The buffer starts uninitialised, so header fields that wait for seal are zeroed here.
  std::memset(image_.get(), 0, kHeaderSize);
  std::memcpy(image_.get(), kMagic.data(), 8);
  std::memcpy(image_.get() + kStateOffset, kWriting.data(), 8);
}

TextBuffer ResultSet::beginFile(std::string_view name, unsigned flags) {
  // Offset 0 lies in the header, so openRecord_ == 0 can mean that no record is open.
  if (openRecord_ != 0 || name.empty() || name.size() > kMaxNameLength ||
      capacity_ - size_ < kRecordHeaderSize + name.size()) {
    throw std::logic_error("result file record out of order or beyond its room");
  }
  char* at = image_.get() + size_;
  storeLittle(at, 4, 0);
  storeLittle(at + 4, 2, name.size());
  storeLittle(at + 6, 2, flags);
  std::memcpy(at + kRecordHeaderSize, name.data(), name.size());
  openRecord_ = size_;
  size_ += kRecordHeaderSize + name.size();
  return TextBuffer(image_.get() + size_, capacity_ - size_);
}

void ResultSet::endFile(const TextBuffer& text) {
  // size_ stands still while text is written, so only a buffer starting exactly there belongs to
  // the open record.
  if (openRecord_ == 0 || text.view().data() != image_.get() + size_) {
    throw std::logic_error("result file ended without its record");
  }
  storeLittle(image_.get() + openRecord_, 4, text.view().size());
  size_ += text.view().size();
  openRecord_ = 0;
  ++fileCount_;
}

void ResultSet::addFile(std::string_view name, std::string_view bytes, unsigned flags) {
  TextBuffer text = beginFile(name, flags);
  text.write(bytes);
  endFile(text);
}

void ResultSet::addRecordFlags(std::size_t offset, unsigned flags) {
  char* at = image_.get() + offset + 6;
  storeLittle(at, 2, loadLittle(at, 2) | flags);
}

// The state stays kWriting here; ResultJournal marks the journal complete on disk once its targets
// are prepared.
std::span<const char> ResultSet::seal() {
  char* header = image_.get();
  storeLittle(header + kSizeOffset, 8, size_);
  storeLittle(header + kCountOffset, 8, fileCount_);
  const std::span<const char> image(header, size_);
  storeLittle(header + kChecksumOffset, 8, imageChecksum(image));
  return image;
}

}  // namespace solbound
