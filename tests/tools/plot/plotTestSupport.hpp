#pragma once
// Helpers of the plot companion's tests: the fixture runs, copies of them to change, snapshots
// of a directory, and the pieces of an SVG path.

#include <filesystem>
#include <map>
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

/// The "d" attributes of the path elements of `svg` whose class is `cssClass` (the charts write
/// every path as `<path d="..." class="..."`).
inline std::vector<std::string> pathsOfClass(const std::string& svg, const std::string& cssClass) {
  std::vector<std::string> paths;
  const std::string opening = "<path d=\"";
  const std::string classAttribute = "\" class=\"" + cssClass + "\"";
  for (std::size_t at = svg.find(opening); at != std::string::npos;
       at = svg.find(opening, at + 1)) {
    const std::size_t start = at + opening.size();
    const std::size_t end = svg.find('"', start);
    if (svg.compare(end, classAttribute.size(), classAttribute) == 0) {
      paths.push_back(svg.substr(start, end - start));
    }
  }
  return paths;
}

/// The values of every attribute of the XML text `xml`.
inline std::vector<std::string> attributeValues(const std::string& xml) {
  std::vector<std::string> values;
  for (std::size_t at = xml.find("=\""); at != std::string::npos; at = xml.find("=\"", at + 1)) {
    const std::size_t end = xml.find('"', at + 2);
    values.push_back(xml.substr(at + 2, end - at - 2));
    at = end;
  }
  return values;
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
