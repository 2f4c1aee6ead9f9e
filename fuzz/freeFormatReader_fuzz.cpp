// Fuzz target: the free-format reader on arbitrary text.
//
// The last bytes of the input choose a sequence of reads (integers or reals, 0 to 7 values each);
// the rest is the text. Besides crashes and sanitizer reports it checks that line endings and
// blank characters do not matter: the same text with a CR before every LF and every tab turned
// into a space must give the same values, bit for bit, and the same failure message.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/runFailure.hpp"
#include "files/fileLayout.hpp"
#include "files/freeFormatReader.hpp"
#include "fuzzSupport.hpp"

namespace {

struct Read {
  bool integers;
  std::size_t count;
};

/// The values of every read that succeeded, then the failure message (empty if none).
struct Outcome {
  std::vector<std::int32_t> integers;
  std::vector<float> reals;
  std::vector<int> lines;
  std::string failure;
};

Outcome readAll(std::string_view text, const std::vector<Read>& reads) {
  Outcome out;
  solbound::FreeFormatReader reader(solbound::kSettingsFile, text);
  try {
    for (const Read& read : reads) {
      if (read.integers) {
        std::vector<std::int32_t> values(read.count);
        reader.readIntegers(values, "the values", 3);
        out.integers.insert(out.integers.end(), values.begin(), values.end());
      } else {
        std::vector<float> values(read.count);
        reader.readReals(values, "the values");
        out.reals.insert(out.reals.end(), values.begin(), values.end());
      }
      out.lines.push_back(reader.lineNumber());
    }
  } catch (const solbound::InputFailure& failure) {
    out.failure = failure.what();
    if (out.failure.empty()) solbound::fuzz::violated("a failure carries a message");
  }
  return out;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<Read> reads(in.ConsumeIntegralInRange<std::size_t>(1, 6));
  for (Read& read : reads) {
    read.integers = in.ConsumeBool();
    read.count = in.ConsumeIntegralInRange<std::size_t>(0, 7);
  }
  const std::string text = in.ConsumeRemainingBytesAsString();

  std::string variant;
  variant.reserve(text.size() * 2);
  for (const char c : text) {
    if (c == '\n') variant += '\r';
    variant += c == '\t' ? ' ' : c;
  }

  const Outcome plain = readAll(text, reads);
  const Outcome changed = readAll(variant, reads);
  if (plain.integers != changed.integers || !sameBits(plain.reals, changed.reals) ||
      plain.lines != changed.lines || plain.failure != changed.failure) {
    solbound::fuzz::violated("CR before LF and tabs for blanks change nothing that is read");
  }
  return 0;
}
