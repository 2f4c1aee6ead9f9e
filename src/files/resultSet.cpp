/*
 * Builds the journal image of a run in one buffer and checks such an image when it is read back. A
 * file goes in as beginFile, writes to the returned buffer, then endFile, one file at a time;
 * addFile does the three in turn. seal comes after the last endFile and fills in the header, whose
 * size, count and checksum isCompleteImage later compares with the bytes, walking the records with
 * RecordReader.
 */
#include "files/resultSet.hpp"

#include <cstring>
#include <stdexcept>

#include "files/fileLayout.hpp"

namespace solbound {
namespace {

using namespace journalLayout;

std::uint64_t loadLittle(const char* at, int bytes) {
  std::uint64_t value = 0;
  // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the
  // higher bytes. Two bytes 2C 01 give 0x01 first, then 0x012C = 300.
  for (int k = bytes - 1; k >= 0; --k) value = (value << 8) | static_cast<unsigned char>(at[k]);
  return value;
}

void storeLittle(char* at, int bytes, std::uint64_t value) {
  for (int k = 0; k < bytes; ++k) at[k] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

/// 64-bit checksum of the header fields after the state and of every record: eight bytes at a
/// time, each mixed by a multiply, so that a torn or stale part of a journal does not pass.
std::uint64_t checksum(std::span<const char> image) {
  // The size seeds the hash, so two images that differ only in zero bytes at the end start from
  // different values.
  std::uint64_t h = 0x6A09E667F3BCC909ULL ^ image.size();
  const auto mix = [&h](std::uint64_t word) {
    h = (h ^ word) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 31;
  };
  // The state (bytes 8 to 15) and the checksum itself (32 to 39) stay out, so a journal can go
  // from complete to applied under the same checksum.
  mix(loadLittle(image.data() + 16, 8));
  mix(loadLittle(image.data() + 24, 8));
  std::size_t at = kHeaderSize;
  for (; at + 8 <= image.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, image.data() + at, 8);
    mix(word);
  }
  std::uint64_t tail = 0;
  // Up to seven bytes remain: an image of 53 bytes has 5 after the header, packed into the low 40
  // bits of the tail.
  for (std::size_t k = 0; at + k < image.size(); ++k) {
    tail |= std::uint64_t{static_cast<unsigned char>(image[at + k])} << (8 * k);
  }
  mix(tail);
  return h;
}

/// Room of one record holding `bytes` bytes under a per-point or fixed file name.
constexpr std::size_t recordRoom(std::size_t bytes) {
  return kRecordHeaderSize + 24 + bytes;
}

}  // namespace

void TextBuffer::write(std::string_view bytes) {
  // size_ never exceeds capacity_, so the subtraction cannot go below zero, while adding a huge
  // length to size_ could wrap round and pass.
  if (bytes.size() > capacity_ - size_) throw std::logic_error("result text beyond its room");
  std::memcpy(room_ + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

RecordReader::RecordReader(std::span<const char> image) : image_(image), at_(kHeaderSize) {}

// The record's name and bytes are views into the image and last only as long as it does. False
// also comes back for a malformed record; isCompleteImage tells that from the end by where the
// last good record stopped.
bool RecordReader::next(FileRecord& record) {
  if (at_ + kRecordHeaderSize > image_.size()) return false;
  const char* at = image_.data() + at_;
  const auto dataLength = static_cast<std::size_t>(loadLittle(at, 4));
  const auto nameLength = static_cast<std::size_t>(loadLittle(at + 4, 2));
  record.flags = static_cast<unsigned>(loadLittle(at + 6, 2));
  if (nameLength == 0 || nameLength > kMaxNameLength ||
      dataLength > image_.size() - at_ - kRecordHeaderSize - nameLength) {
    return false;
  }
  record.name = std::string_view(at + kRecordHeaderSize, nameLength);
  record.bytes = std::string_view(at + kRecordHeaderSize + nameLength, dataLength);
  at_ += kRecordHeaderSize + nameLength + dataLength;
  return true;
}

std::uint64_t claimedImageSize(std::span<const char> header) {
  if (header.size() < kHeaderSize || std::string_view(header.data(), 8) != kMagic) return 0;
  return loadLittle(header.data() + 16, 8);
}

bool isCompleteImage(std::span<const char> image, bool& applied) {
  if (image.size() < kHeaderSize || claimedImageSize(image) != image.size()) return false;
  const std::string_view state(image.data() + kStateOffset, 8);
  if (state != kComplete && state != kApplied) return false;
  applied = state == kApplied;
  if (loadLittle(image.data() + 32, 8) != checksum(image)) return false;
  // Every record within the image, names free of path separators and NUL bytes.
  RecordReader reader(image);
  FileRecord record;
  std::uint64_t count = 0;
  std::size_t end = kHeaderSize;
  while (reader.next(record)) {
    if (record.name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos ||
        record.name == "." || record.name == "..") {
      return false;
    }
    ++count;
    end = static_cast<std::size_t>(record.bytes.data() + record.bytes.size() - image.data());
  }
  return count == loadLittle(image.data() + 24, 8) && end == image.size();
}

std::size_t ResultSet::summaryCapacity(int pointCount) {
  return static_cast<std::size_t>(pointCount > 0 ? pointCount : 0) * kSummaryLineBytes;
}

ResultSet::ResultSet(int pointCount)
    : capacity_(kHeaderSize + recordRoom(kScratchLineBytes) +
                2 * recordRoom(summaryCapacity(pointCount)) +
                static_cast<std::size_t>(pointCount > 0 ? pointCount : 0) *
                    (recordRoom(kMaxRegionFileBytes) + recordRoom(kMaxArcFileBytes))),
      image_(std::make_unique_for_overwrite<char[]>(capacity_)),
      size_(kHeaderSize) {
  std::memset(image_.get(), 0, kHeaderSize);
  std::memcpy(image_.get(), kMagic.data(), 8);
  std::memcpy(image_.get() + kStateOffset, kWriting.data(), 8);
}

TextBuffer ResultSet::beginFile(std::string_view name, unsigned flags) {
  if (openRecord_ != 0 || name.empty() || name.size() > kMaxNameLength ||
      capacity_ - size_ < kRecordHeaderSize + name.size()) {
    throw std::logic_error("result file record out of order or beyond its room");
  }
  char* at = image_.get() + size_;
  storeLittle(at, 4, 0);
  storeLittle(at + 4, 2, name.size());
  storeLittle(at + 6, 2, flags);
  std::memcpy(at + kRecordHeaderSize, name.data(), name.size());
  // Records start at kHeaderSize or later, so 0 is free to mean that none is open. The length
  // stored above stays 0 until endFile knows it.
  openRecord_ = size_;
  size_ += kRecordHeaderSize + name.size();
  return TextBuffer(image_.get() + size_, capacity_ - size_);
}

void ResultSet::endFile(const TextBuffer& text) {
  // The buffer must come from the latest beginFile: its text has to start right behind the
  // record's name, where size_ stands.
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

std::span<const char> ResultSet::seal() {
  char* header = image_.get();
  // Size and count go in before the checksum is taken, because it covers both.
  storeLittle(header + 16, 8, size_);
  storeLittle(header + 24, 8, fileCount_);
  const std::span<const char> image(header, size_);
  storeLittle(header + 32, 8, checksum(image));
  std::memcpy(header + kStateOffset, kComplete.data(), 8);
  return image;
}

}  // namespace solbound
