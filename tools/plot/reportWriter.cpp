/*
 * Puts a report on disk in two phases: charts and page are first written under dot-prefixed names
 * in the target directory, then renamed to their final names. The chart folder goes in before the
 * page, and an OutputError in either rename puts the earlier folder back before it is passed on.
 */
#include "plot/reportWriter.hpp"

#include <fstream>
#include <system_error>

#include "plot/textLines.hpp"

namespace solbound::plot {
namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  // Closing first flushes the buffer, so a write that fails only then, as on a full disk, still
  // shows in the stream state.
  if (!out) throw OutputError(displayName(file) + ": cannot be written");
}

void removeQuietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

void renameOrThrow(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) throw OutputError(displayName(to) + ": cannot be put in place: " + error.message());
}

}  // namespace

void writeReport(const fs::path& dir, const Report& report) {
  const fs::path base = dir.empty() ? fs::path(".") : dir;
  const fs::path page = dir / "report.html";
  const fs::path folder = dir / kChartFolder;
  const fs::path newPage = base / ".report.html.new";
  const fs::path newFolder = base / ".report.new";
  const fs::path oldFolder = base / ".report.old";
  removeQuietly(newPage);
  removeQuietly(newFolder);
  removeQuietly(oldFolder);
  try {
    std::error_code error;
    fs::create_directory(newFolder, error);
    if (error) throw OutputError(displayName(folder) + ": cannot be created: " + error.message());
    for (const ChartFile& chart : report.charts) writeBytes(newFolder / chart.name, chart.svg);
    writeBytes(newPage, report.html);

    // The earlier folder has to move aside because a directory cannot be renamed onto one with
    // content. symlink_status makes a dangling link count as present too.
    const bool hadFolder = fs::exists(fs::symlink_status(folder, error));
    if (hadFolder) renameOrThrow(folder, oldFolder);
    const auto restoreEarlierCharts = [&] {
      if (!hadFolder) return;
      std::error_code ignored;
      fs::rename(oldFolder, folder, ignored);
    };
    try {
      renameOrThrow(newFolder, folder);
    } catch (const OutputError&) {
      restoreEarlierCharts();
      throw;
    }
    try {
      renameOrThrow(newPage, page);
    } catch (const OutputError&) {
      // The new charts already hold the final name here, so they must go before the earlier folder
      // can return.
      removeQuietly(folder);
      restoreEarlierCharts();
      throw;
    }
  } catch (const OutputError&) {
    removeQuietly(newPage);
    removeQuietly(newFolder);
    throw;
  }
  removeQuietly(oldFolder);
}

}  // namespace solbound::plot
