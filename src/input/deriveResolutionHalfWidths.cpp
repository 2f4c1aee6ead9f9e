#include "input/deriveResolutionHalfWidths.hpp"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include "common/runFailure.hpp"
#include "files/fileLayout.hpp"
#include "files/freeFormatReader.hpp"
#include "files/outputFile.hpp"
#include "files/wholeFile.hpp"

namespace solbound {
namespace {

/// The lines of a reading file, taken one at a time as text.
class LineSource {
 public:
  explicit LineSource(const char* fileName) : fileName_(fileName) {
    if (!readWholeFile(fileName, text_)) {
      throw unreadableInput(fileName, errno);
    }
  }
  /// The next line without its LF and the CR before it; raises InputFailure at the end.
  std::string_view next(int point) {
    if (pos_ >= text_.size()) {
      throw InputFailure(std::string(fileName_) + " line " + std::to_string(lineNumber_ + 1) +
                         ": expected the " +
                         (lineNumber_ % 2 == 0 ? "value line" : "line after the value line") +
                         " of point " + std::to_string(point) + ", found the end of the file");
    }
    const std::size_t lf = text_.find('\n', pos_);
    const std::size_t end = lf == std::string::npos ? text_.size() : lf;
    std::string_view line(text_.data() + pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = lf == std::string::npos ? text_.size() : lf + 1;
    ++lineNumber_;
    return line;
  }
  int lineNumber() const { return lineNumber_; }

 private:
  const char* fileName_;
  std::string text_;
  std::size_t pos_ = 0;
  int lineNumber_ = 0;
};

/// Characters `first` and `first + 1` (numbered from 1) of the line taken as kReadingLineWidth
/// characters: longer lines are cut, shorter ones filled with blanks.
std::array<char, 2> field(std::string_view line, std::size_t first) {
  std::array<char, 2> out{' ', ' '};
  for (std::size_t k = 0; k < 2; ++k) {
    if (first - 1 + k < line.size()) out[k] = line[first - 1 + k];
  }
  return out;
}

/// Writes the two fields to the scratch file and reads them back as two reals.
void roundTripThroughScratchFile(const std::array<char, 2>& dbField,
                                 const std::array<char, 2>& degField, OutputFile& scratch,
                                 std::array<float, 2>& exponents) {
  const std::array<char, 7> line{dbField[0], dbField[1], ' ', degField[0], degField[1], '\r', '\n'};
  scratch.open(kScratchFile, OutputFile::Mode::kReplace);
  scratch.write(std::string_view(line.data(), line.size()));
  scratch.close();

  // Plain system calls: a stdio stream would allocate its buffer at every point.
  std::array<char, 256> text{};
  const int fd = ::open(kScratchFile, O_RDONLY | O_CLOEXEC);
  const ssize_t got = fd < 0 ? -1 : ::read(fd, text.data(), text.size());
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (got < 0) {
    throw OutputFailure(std::string("cannot read back ") + kScratchFile + ": " +
                        std::strerror(error));
  }
  const std::string_view readBack(text.data(), static_cast<std::size_t>(got));
  if (readBack != std::string_view(line.data(), line.size())) {
    // Not what was just written (a link to a device, another program writing it): the fields
    // read back would not be the reading file's.
    throw OutputFailure(std::string("cannot read back ") + kScratchFile +
                        ": it does not hold the line just written");
  }
  FreeFormatReader reader(kScratchFile, readBack);
  reader.readReals(exponents, "two decimal exponents");
}

}  // namespace

HalfWidthArray deriveResolutionHalfWidths(int pointCount, float resolutionFactor) {
  struct Source {
    const char* fileName;
    float PointHalfWidths::*db;
    float PointHalfWidths::*deg;
  };
  const std::array<Source, 4> sources{
      {{kShortReadingFile, &PointHalfWidths::shortDb, &PointHalfWidths::shortDeg},
       {kOpenReadingFile, &PointHalfWidths::openDb, &PointHalfWidths::openDeg},
       {kLoadReadingFile, &PointHalfWidths::loadDb, &PointHalfWidths::loadDeg},
       {kDeviceReadingFile, &PointHalfWidths::deviceDb, &PointHalfWidths::deviceDeg}}};
  HalfWidthArray halfWidths{};
  OutputFile scratch;
  for (const Source& source : sources) {
    LineSource lines(source.fileName);
    for (int i = 1; i <= pointCount; ++i) {
      const std::string_view valueLine = lines.next(i);
      const std::array<char, 2> dbField = field(valueLine, kDbExponentColumn);
      const std::array<char, 2> degField = field(valueLine, kDegExponentColumn);
      std::array<float, 2> exponents{};
      try {
        roundTripThroughScratchFile(dbField, degField, scratch, exponents);
      } catch (const InputFailure&) {
        throw InputFailure(std::string(source.fileName) + " line " +
                           std::to_string(lines.lineNumber()) +
                           ": expected decimal exponents in characters 18-19 and 28-29, found " +
                           quoted({dbField.data(), dbField.size()}) + " and " +
                           quoted({degField.data(), degField.size()}));
      }
      halfWidths[i].*source.db = exponents[0];
      halfWidths[i].*source.deg = exponents[1];
      lines.next(i);
    }
  }
  for (int i = 1; i <= pointCount; ++i) {
    for (float* value : halfWidths[i].members()) {
      *value = rnd(std::pow(10.0, double(*value)) * resolutionFactor);
    }
  }
  return halfWidths;
}

}  // namespace solbound
