#pragma once
// Free-format reading of INPUT.TXT, the reading files and the scratch file.
//
// Grammar, one read at a time:
//   - Every read starts at the beginning of the next line; what is left of the line the
//     previous read ended on is skipped.
//   - Values are separated by one or more blanks (spaces, tabs), or by one comma with or without
//     blanks around it. A line ends with LF, with or without a CR before it.
//   - A read takes its values in order and continues on the following lines when a line ends
//     early; lines holding only blanks are skipped. Values after the last one a read needs are
//     ignored.
//   - integer: optional sign, digits.                   accepted: 7  -1  +0042
//   - real: optional sign, digits with an optional decimal point, optional exponent.
//                                                       accepted: 12  -3.5  .5  5.  1.0E+06  2e-3
//                                                       rejected: 1,5e  1.2.3  E5  0x10  inf  1D3
//   - Not supported, and reported as a value that is not a number: repeat counts (3*1.0), a
//     slash ending a read, an empty value between two commas.
// A real is converted from its text straight to the nearest float; a value beyond the float
// range becomes infinity. Where asked for, it is also converted to a double (for the rigorous
// bounds, whose input box is centred on the decimal text). A failed read raises InputFailure with
// the file name, the line number, what was expected and what was found.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace solbound {

class FreeFormatReader {
 public:
  /// Reads the whole file `fileName` of the directory `dirFd` (AT_FDCWD: the working
  /// directory); raises InputFailure when it cannot be opened.
  FreeFormatReader(int dirFd, const char* fileName);
  /// Reads from text that the caller keeps alive; `fileName` names it in messages.
  FreeFormatReader(const char* fileName, std::string_view text);

  /// One read of integers; `what` names the values in a failure message, followed by
  /// " of point N" when `point` is positive.
  void readIntegers(std::span<std::int32_t> values, std::string_view what, int point = 0);
  /// One read of reals.
  void readReals(std::span<float> values, std::string_view what, int point = 0);
  /// The same, and each value's decimal text as a double too: decimals[k] within one unit in
  /// its last place of the text of values[k] (the nearest double for the reading files' values).
  /// `decimals` has at least as many entries as `values`.
  void readReals(std::span<float> values, std::span<double> decimals, std::string_view what,
                 int point = 0);

  /// Number of the line the last read ended on (1-based; 0 before the first read).
  int lineNumber() const { return lineNumber_; }

 private:
  enum class Kind { kInteger, kReal };
  void read(Kind kind, std::span<std::int32_t> integers, std::span<float> reals);
  /// Takes the values of the current line into integers or reals from index `taken` on, until
  /// `wanted` are taken or the line ends; returns the new count.
  std::size_t takeFromLine(Kind kind, std::span<std::int32_t> integers, std::span<float> reals,
                           std::size_t taken, std::size_t wanted);
  bool startNextLine();
  /// The value of one token, or InputFailure naming it.
  std::int32_t integerValue(std::string_view token) const;
  /// A real's nearest float; its double too into decimals_[index] where that is asked for.
  float realValue(std::string_view token, std::size_t index) const;
  /// "expected an integer|a number for <what>[ of point N], found <found>".
  [[noreturn]] void failValue(Kind kind, std::string_view found) const;
  [[noreturn]] void fail(std::string_view expected, std::string_view found) const;
  [[noreturn]] void failEndOfFile(std::size_t wanted, std::size_t taken) const;

  const char* fileName_;
  std::string ownedText_;
  std::string_view text_;
  std::string_view what_;
  std::span<double> decimals_;  // where the current read puts its values' doubles, if anywhere
  int point_ = 0;
  std::size_t lineStart_ = 0;  // start of the current line in text_
  std::size_t lineEnd_ = 0;    // end of the current line (its LF, or the end of text_)
  std::size_t nextLine_ = 0;   // start of the line after the current one
  int lineNumber_ = 0;
};

}  // namespace solbound
