/*
 * Decodes and validates the journal image and supplies the little-endian and checksum helpers that
 * define its byte format. checkImage takes a whole image through size, state and checksum before
 * its records are walked, so a damaged image ends as kTorn and the foreign verdict is given just
 * to images whose checksum holds. RecordReader does the walk and hands out views into the image,
 * which must therefore outlive them. The name tests at the end decide which records a run could
 * have written.
 */
#include "files/journalImage.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>

#include "files/fileLayout.hpp"

namespace solbound {
namespace {

using namespace journalLayout;

/// "RTEVO.TXT", or the name with its unprintable bytes shown as \xNN, at most 40 characters.
std::string printableName(std::string_view name) {
  std::string shown;
  // The limit counts bytes of the name, not characters shown: forty unprintable bytes give 160
  // characters before the dots.
  for (const char c : name.substr(0, 40)) {
    if (c >= 0x20 && c < 0x7F) {
      shown += c;
    } else {
      char escaped[5];
      // Without the cast a negative char would widen to an int such as FFFFFFFF and lose its last
      // digits in the five-byte buffer.
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
      shown += escaped;
    }
  }
  return shown + (name.size() > 40 ? "..." : "");
}

/// Why the records of a whole image are not those of a run; empty when they are.
std::string foreignRecords(std::span<const char> image, std::size_t& records) {
  const auto names = std::make_unique<std::array<std::string_view, kMaxRecords>>();
  RecordReader reader(image);
  FileRecord record;
  records = 0;
  while (reader.next(record)) {
    // Tested before the store below, so the index stays within the array however many records the
    // image holds.
    if (records == kMaxRecords) {
      return "it names more than " + std::to_string(kMaxRecords) + " files, more than a run writes";
    }
    if (!isRunFileName(record.name)) {
      return "it names \"" + printableName(record.name) + "\", which no run writes";
    }
    (*names)[records++] = record.name;
  }
  // The reader does not advance past a record it refuses, so end() is that record's start;
  // leftover bytes too short for a record header are caught here too.
  if (reader.end() != image.size()) {
    return "its record at byte " + std::to_string(reader.end()) + " runs past the image's end";
  }
  if (records != loadLittle(image.data() + kCountOffset, 8)) {
    return "its header counts " + std::to_string(loadLittle(image.data() + kCountOffset, 8)) +
           " files, its records " + std::to_string(records);
  }
  const auto first = names->begin();
  const auto last = first + static_cast<std::ptrdiff_t>(records);
  // Sorting brings equal names together, so comparing neighbours finds a duplicate.
  std::sort(first, last);
  const auto twice = std::adjacent_find(first, last);
  if (twice != last) return "it names " + printableName(*twice) + " twice";
  return {};
}

}  // namespace

std::uint64_t loadLittle(const char* at, int bytes) {
  std::uint64_t value = 0;
  // Starts at the highest byte: 34 12 (hex) gives 0x12, then 0x1234. The cast keeps bytes from
  // 0x80 up from being sign-extended.
  for (int k = bytes - 1; k >= 0; --k) value = (value << 8) | static_cast<unsigned char>(at[k]);
  return value;
}

void storeLittle(char* at, int bytes, std::uint64_t value) {
  for (int k = 0; k < bytes; ++k) at[k] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

/// 64-bit checksum of the header fields after the state and of every record: eight bytes at a
/// time, each mixed by a multiply, so that a torn or stale part of a journal does not pass.
std::uint64_t imageChecksum(std::span<const char> image) {
  // The size in the seed separates images that differ just by trailing zero bytes, which the
  // padded tail word alone would not. The image must hold at least a full header.
  std::uint64_t h = 0x6A09E667F3BCC909ULL ^ image.size();
  const auto mix = [&h](std::uint64_t word) {
    h = (h ^ word) * 0x9E3779B97F4A7C15ULL;
    // A multiply carries changes only towards higher bits; the shift brings them back down.
    h ^= h >> 31;
  };
  mix(loadLittle(image.data() + kSizeOffset, 8));
  mix(loadLittle(image.data() + kCountOffset, 8));
  std::size_t at = kHeaderSize;
  for (; at + 8 <= image.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, image.data() + at, 8);
    mix(word);
  }
  std::uint64_t tail = 0;
  for (std::size_t k = 0; at + k < image.size(); ++k) {
    tail |= std::uint64_t{static_cast<unsigned char>(image[at + k])} << (8 * k);
  }
  mix(tail);
  return h;
}

RecordReader::RecordReader(std::span<const char> image) : image_(image), at_(kHeaderSize) {}

bool RecordReader::next(FileRecord& record) {
  // The first test keeps the unsigned subtraction from wrapping.
  if (at_ > image_.size() || image_.size() - at_ < kRecordHeaderSize) return false;
  const char* at = image_.data() + at_;
  // With 60 bytes and a record at 48, 4 are left for name and data, so a 5-byte name is refused.
  const std::size_t left = image_.size() - at_ - kRecordHeaderSize;
  const auto dataLength = static_cast<std::size_t>(loadLittle(at, 4));
  const auto nameLength = static_cast<std::size_t>(loadLittle(at + 4, 2));
  // Each length is compared with what is left before anything is computed from it.
  if (nameLength == 0 || nameLength > kMaxNameLength || nameLength > left ||
      dataLength > left - nameLength) {
    return false;
  }
  record.name = std::string_view(at + kRecordHeaderSize, nameLength);
  record.bytes = std::string_view(at + kRecordHeaderSize + nameLength, dataLength);
  record.flags = static_cast<unsigned>(loadLittle(at + 6, 2));
  record.offset = at_;
  at_ += kRecordHeaderSize + nameLength + dataLength;
  return true;
}

std::uint64_t claimedImageSize(std::span<const char> header) {
  // The 0 returned here never equals the size of an image that holds a header, so checkImage
  // leaves such an image torn.
  if (header.size() < kHeaderSize || std::string_view(header.data(), 8) != kMagic) return 0;
  return loadLittle(header.data() + kSizeOffset, 8);
}

ImageCheck checkImage(std::span<const char> image) {
  ImageCheck check;
  if (image.size() < kHeaderSize || claimedImageSize(image) != image.size()) return check;
  const std::string_view state(image.data() + kStateOffset, 8);
  if (state != kWriting && state != kComplete && state != kApplied) return check;
  // The state is outside the checksum, so it can be rewritten in place without recomputing it, and
  // is checked separately above.
  if (loadLittle(image.data() + kChecksumOffset, 8) != imageChecksum(image)) return check;
  check.foreignReason = foreignRecords(image, check.records);
  if (!check.foreignReason.empty()) {
    check.state = ImageState::kForeign;
  } else if (state == kWriting) {
    check.state = ImageState::kWriting;
  } else {
    check.state = state == kComplete ? ImageState::kComplete : ImageState::kApplied;
  }
  return check;
}

bool isPointFileName(std::string_view name) {
  const std::size_t suffix = std::string_view(kRegionFileSuffix).size();
  if (name.size() <= suffix) return false;
  const std::string_view end = name.substr(name.size() - suffix);
  if (end != kRegionFileSuffix && end != kArcFileSuffix) return false;
  const std::string_view label = name.substr(0, name.size() - suffix);
  const std::string_view digits = label.front() == '-' ? label.substr(1) : label;
  // Accepts 0 and -5, refuses 007, -0 and a lone minus.
  if (digits.empty() || digits.size() > 10 || (digits.front() == '0' && label.size() > 1)) {
    return false;
  }
  std::int32_t value = 0;
  // Ten digits can still exceed 32 bits: 2147483648 fails with a range error, while 12x stops
  // before the label's end.
  const auto [stop, error] = std::from_chars(label.data(), label.data() + label.size(), value);
  return error == std::errc() && stop == label.data() + label.size();
}

bool isRunFileName(std::string_view name) {
  return name == kRectangularFile || name == kPolarFile || name == kScratchFile ||
         isPointFileName(name);
}

}  // namespace solbound
