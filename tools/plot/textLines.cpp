/*
 * Reads the whole file into memory before splitting it, so a failed read throws before any line is
 * returned.
 */
#include "plot/textLines.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "plot/inputError.hpp"

namespace solbound::plot {

std::string displayName(const std::filesystem::path& file) {
  return file.generic_string();
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
  std::error_code error;
  // The error_code overload does not throw, so a failed status query also ends in this InputError,
  // as does a directory.
  if (!std::filesystem::is_regular_file(file, error)) {
    throw InputError(displayName(file), "file is missing");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputError(displayName(file), "cannot be opened for reading");
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw InputError(displayName(file), "cannot be read");

  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // For "a\r\nb" next is 3, then 4, the size, which ends the loop; a final line feed adds no
    // empty line.
    const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = next;
  }
  return lines;
}

}  // namespace solbound::plot
