// Fuzz target: the journal reader, on any bytes a folder from elsewhere may hold as
// .solbound.jnl.
//
// The first byte chooses what is done with the rest, the image:
//  - bit 0: the image is sealed first (magic, size field and checksum made to fit its bytes), so
//    that the records behind a valid checksum are reached, as in a hand-made journal;
//  - bit 1: the image is also written as .solbound.jnl into a scratch directory and the journal
//    applied there (what `solbound --recover` does).
//
// Besides crashes and sanitizer reports it checks: the record reader never leaves the image; an
// image taken as a run's (writing, complete, applied) holds at most the records of a run, each a
// name a run writes, to the image's end; a sealed image in one of the run states is never taken
// for a torn one; applying a journal creates no file other than the names a run writes.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/runFailure.hpp"
#include "files/journalImage.hpp"
#include "files/resultJournal.hpp"
#include "fuzzSupport.hpp"

namespace {

using namespace solbound;
using namespace solbound::journalLayout;

void seal(std::vector<char>& image) {
  if (image.size() < kHeaderSize) return;
  std::memcpy(image.data(), kMagic.data(), kMagic.size());
  storeLittle(image.data() + kSizeOffset, 8, image.size());
  storeLittle(image.data() + kChecksumOffset, 8, imageChecksum(image));
}

void checkRecords(std::span<const char> image, const ImageCheck& check) {
  RecordReader reader(image);
  FileRecord record;
  std::size_t count = 0;
  while (reader.next(record)) {
    if (record.name.data() < image.data() ||
        record.bytes.data() + record.bytes.size() > image.data() + image.size()) {
      fuzz::violated("a record lies within its image");
    }
    if (check.state != ImageState::kTorn && check.state != ImageState::kForeign &&
        !isRunFileName(record.name)) {
      fuzz::violated("an image taken as a run's names only files a run writes", record.name);
    }
    ++count;
  }
  if (check.state == ImageState::kTorn || check.state == ImageState::kForeign) return;
  if (count != check.records || count > kMaxRecords || reader.end() != image.size()) {
    fuzz::violated("an image taken as a run's holds a run's records, to its end");
  }
}

void applyInScratchDirectory(std::span<const char> image) {
  fuzz::emptyScratch();
  fuzz::writeFile(ResultJournal::kFileName, std::string_view(image.data(), image.size()));
  try {
    ResultJournal journal(fuzz::Scratch::get().folder().fd());
    (void)journal.finishInterruptedRun();
  } catch (const OutputFailure&) {
  }
  for (const auto& entry : std::filesystem::directory_iterator(fuzz::Scratch::get().path())) {
    const std::string name = entry.path().filename().string();
    if (name != ResultJournal::kFileName && !isRunFileName(name)) {
      fuzz::violated("applying a journal writes only the names a run writes", name);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<char> image(data + 1, data + size);
  const bool sealed = (data[0] & 1) != 0;
  if (sealed) seal(image);
  const ImageCheck check = checkImage(image);
  checkRecords(image, check);
  if (sealed && image.size() >= kHeaderSize && check.state == ImageState::kTorn) {
    const std::string_view state(image.data() + kStateOffset, 8);
    if (state == kWriting || state == kComplete || state == kApplied) {
      fuzz::violated("a sealed image in a run's state is whole");
    }
  }
  if ((data[0] & 2) != 0) applyInScratchDirectory(image);
  return 0;
}
