#pragma once
// Breaking a sentence into lines for a chart, whose texts do not wrap by themselves.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace solbound::plot {

/// The words of `text` in lines of at most `width` characters (a longer word gets a line of its
/// own). Counts bytes, which is close enough for the mostly plain texts of the charts.
std::vector<std::string> wrapText(std::string_view text, std::size_t width);

}  // namespace solbound::plot
