/*
 * Turns the exponent fields of four reading texts into display-resolution half-widths for each
 * point, numbered from 1. Each text supplies two lines a point: LineSource hands them out in
 * order, the first goes through scratchLineOf and readScratchLine, the second is skipped. The
 * parsed exponents wait in the result's half-width slots until a last pass converts them in place,
 * so that pass must run once, after all the reading.
 */
#include "input/deriveResolutionHalfWidths.hpp"

#include <array>
#include <string>
#include <string_view>

#include "common/displayResolution.hpp"
#include "common/runFailure.hpp"
#include "files/fileLayout.hpp"
#include "files/scratchFile.hpp"

namespace solbound {
namespace {

/// The lines of a reading file, taken one at a time as text.
class LineSource {
 public:
  LineSource(const char* fileName, std::string_view text) : fileName_(fileName), text_(text) {}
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
  // Number of the line next() returned last, counted from 1; 0 before the first call.
  int lineNumber() const { return lineNumber_; }

 private:
  const char* fileName_;
  std::string_view text_;
  std::size_t pos_ = 0;
  int lineNumber_ = 0;
};

/// "18-19": the characters of an exponent field that starts at `first`.
std::string exponentColumns(std::size_t first) {
  return std::to_string(first) + "-" + std::to_string(first + 1);
}

}  // namespace

ResolutionHalfWidths deriveResolutionHalfWidths(const ReadingTexts& texts, int pointCount,
                                                float resolutionFactor) {
  struct Source {
    const char* fileName;
    std::string_view text;
    // The members this file fills, so that one loop serves all four files.
    float PointHalfWidths::*db;
    float PointHalfWidths::*deg;
  };
  const std::array<Source, 4> sources{
      {{kShortReadingFile, texts.shortFile, &PointHalfWidths::shortDb, &PointHalfWidths::shortDeg},
       {kOpenReadingFile, texts.openFile, &PointHalfWidths::openDb, &PointHalfWidths::openDeg},
       {kLoadReadingFile, texts.loadFile, &PointHalfWidths::loadDb, &PointHalfWidths::loadDeg},
       {kDeviceReadingFile, texts.deviceFile, &PointHalfWidths::deviceDb,
        &PointHalfWidths::deviceDeg}}};
  ResolutionHalfWidths result{};
  HalfWidthArray& halfWidths = result.halfWidths;
  for (const Source& source : sources) {
    LineSource lines(source.fileName, source.text);
    for (int i = 1; i <= pointCount; ++i) {
      // Stored before parsing so that the handler below can quote its fields. Each pass overwrites
      // it, which leaves the device file's last value line in the result.
      result.scratchLine = scratchLineOf(lines.next(i));
      std::array<float, 2> exponents{};
      try {
        exponents = readScratchLine(result.scratchLine);
      } catch (const InputFailure&) {
        throw InputFailure(std::string(source.fileName) + " line " +
                           std::to_string(lines.lineNumber()) + ": expected decimal exponents in " +
                           "characters " + exponentColumns(kDbExponentColumn) + " and " +
                           exponentColumns(kDegExponentColumn) + ", found " +
                           quoted(result.scratchLine.dbField()) + " and " +
                           quoted(result.scratchLine.degField()));
      }
      halfWidths[i].*source.db = exponents[0];
      halfWidths[i].*source.deg = exponents[1];
      // The text of this line is ignored, but the line must be there: next() raises InputFailure
      // when the file ends before it.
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
