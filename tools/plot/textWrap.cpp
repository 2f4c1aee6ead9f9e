/*
 * Fills lines greedily, storing the current line once the next word no longer fits.
 */
#include "plot/textWrap.hpp"

namespace solbound::plot {

std::vector<std::string> wrapText(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t space = text.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? text.size() : space;
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    // Leading, trailing and repeated spaces give empty words and vanish.
    if (word.empty()) continue;
    // The 1 counts the joining space: "ab cd" needs 2 + 1 + 2 = 5 and fits width 5.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace solbound::plot
