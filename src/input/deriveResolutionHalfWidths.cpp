#include "input/deriveResolutionHalfWidths.hpp"

#include <array>
#include <cerrno>
#include <string>
#include <string_view>

#include "common/resolutionHalfWidth.hpp"
#include "common/runFailure.hpp"
#include "files/fileLayout.hpp"
#include "files/freeFormatReader.hpp"
#include "files/wholeFile.hpp"

namespace solbound {
namespace {

/// The lines of a reading file, taken one at a time as text.
class LineSource {
 public:
  explicit LineSource(const char* fileName) : fileName_(fileName) {
    std::string reason;
    errno = 0;
    if (!readWholeFile(fileName, text_, reason)) raiseUnreadableInput(fileName, reason, errno);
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

/// The scratch line of two fields: the dB field, a blank, the degree field, CR LF. It is read
/// back as two reals exactly as if it had gone through TEMP.TXT; only the last one is written.
ScratchLine scratchLineOf(const std::array<char, 2>& dbField, const std::array<char, 2>& degField) {
  return ScratchLine{{dbField[0], dbField[1], ' ', degField[0], degField[1], '\r', '\n'}};
}

}  // namespace

ResolutionHalfWidths deriveResolutionHalfWidths(int pointCount, float resolutionFactor) {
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
  ResolutionHalfWidths result{};
  HalfWidthArray& halfWidths = result.halfWidths;
  for (const Source& source : sources) {
    LineSource lines(source.fileName);
    for (int i = 1; i <= pointCount; ++i) {
      const std::string_view valueLine = lines.next(i);
      const std::array<char, 2> dbField = field(valueLine, kDbExponentColumn);
      const std::array<char, 2> degField = field(valueLine, kDegExponentColumn);
      std::array<float, 2> exponents{};
      result.scratchLine = scratchLineOf(dbField, degField);
      try {
        FreeFormatReader reader(kScratchFile, result.scratchLine.view());
        reader.readReals(exponents, "two decimal exponents");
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
      *value = resolutionHalfWidth(*value, resolutionFactor);
    }
  }
  return result;
}

}  // namespace solbound
