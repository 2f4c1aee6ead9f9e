#pragma once
// Helpers of the plot companion's tests: the fixture runs, copies of them to change, snapshots
// of a directory, and the pieces of an SVG path.

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "testSupport.hpp"

namespace solbound::plot::test {

inline std::filesystem::path fixture(const std::string& name) {
  return std::filesystem::path(SOLBOUND_SOURCE_DIR) / "tests" / "data" / "plot" / name;
}

/// Copies the fixture run `name` into `target` (created if missing).
inline void copyFixture(const std::string& name, const std::filesystem::path& target) {
  std::filesystem::create_directories(target);
  std::filesystem::copy(fixture(name), target, std::filesystem::copy_options::recursive);
}

/// Every file below `dir`, by its relative path, with its bytes.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    files[std::filesystem::relative(entry.path(), dir).generic_string()] =
        solbound::test::readFile(entry.path());
  }
  return files;
}

/// The "d" attributes of the path elements of `svg` whose class is `cssClass`.
inline std::vector<std::string> pathsOfClass(const std::string& svg, const std::string& cssClass) {
  std::vector<std::string> paths;
  const std::regex element("<path d=\"([^\"]*)\" class=\"" + cssClass + "\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
       it != std::sregex_iterator(); ++it) {
    paths.push_back((*it)[1]);
  }
  return paths;
}

/// One command of path data: its letter and its numbers.
struct PathCommand {
  char letter = 0;
  std::vector<double> numbers;
};

inline std::vector<PathCommand> parsePath(const std::string& d) {
  std::vector<PathCommand> commands;
  std::size_t i = 0;
  while (i < d.size()) {
    const char c = d[i];
    if (c == ' ') {
      ++i;
    } else if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
      commands.push_back({c, {}});
      ++i;
    } else {
      std::size_t used = 0;
      commands.back().numbers.push_back(std::stod(d.substr(i), &used));
      i += used;
    }
  }
  return commands;
}

}  // namespace solbound::plot::test
