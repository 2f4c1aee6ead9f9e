// The report as a reader sees it: each page opened in a real headless browser (Chromium), which
// must load it without a console message, lay out every chart with a size of its own within the
// page's width, and take a screenshot (kept beside the test for a person to look at). Runs on the
// bundled example in both result modes and on a run of 500 points.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "example/analyserCase.hpp"
#include "plot/plotMain.hpp"
#include "plotTestSupport.hpp"

namespace solbound::plot {
namespace {

namespace fs = std::filesystem;
using solbound::test::readFile;
using solbound::test::ScopedRunDir;
using solbound::test::writeFile;

/// The browser, looked for when the test runs (so that one installed after the build was
/// configured is found): SOLBOUND_CHROMIUM if set, else chromium or chromium-browser on the PATH;
/// empty when there is none.
std::string chromium() {
  if (const char* chosen = std::getenv("SOLBOUND_CHROMIUM"); chosen != nullptr && *chosen != 0) {
    return chosen;
  }
  const char* path = std::getenv("PATH");
  std::string_view rest = path == nullptr ? "" : path;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const fs::path folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
    for (const char* name : {"chromium", "chromium-browser"}) {
      const fs::path candidate = folder / name;
      if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
  }
  return "";
}

const std::string kChromium = chromium();

std::string shellQuoted(const fs::path& path) {
  std::string text = "'";
  for (const char c : path.string()) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

/// Runs the browser on `page` (with the URL fragment `fragment`, if any) with `arguments` after
/// the common ones; its standard output and error go to `out` and `err`. A fresh profile each
/// time, so that nothing carries over, in the test's own folder beside `out`: removed with it
/// however the test ends, and never another test's.
int browse(const fs::path& page, const std::string& arguments, const fs::path& out,
           const fs::path& err, const std::string& fragment = "") {
  const fs::path profile = out.parent_path() / "browser-profile";
  fs::remove_all(profile);
  std::string command = "timeout 120 " + kChromium +
                        " --headless --disable-gpu --disable-quic --no-first-run"
                        " --disable-background-networking --disable-component-update"
                        " --disable-sync --hide-scrollbars --enable-logging=stderr --v=0"
                        " --user-data-dir=" +
                        shellQuoted(profile);
  // The browser's sandbox refuses to start for root; only then is it turned off.
  if (::geteuid() == 0) command += " --no-sandbox";
  command += " " + arguments + " " +
             shellQuoted("file://" + fs::absolute(page).string() + fragment) + " >" +
             shellQuoted(out) + " 2>" + shellQuoted(err);
  const int status = std::system(command.c_str());
  fs::remove_all(profile);
  return status;
}

/// The lines of the browser's log that carry a console message of the page.
std::vector<std::string> consoleMessages(const std::string& log) {
  std::vector<std::string> messages;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(":CONSOLE") != std::string::npos) messages.push_back(line);
  }
  return messages;
}

/// A copy of the report that, once laid out, lists every chart's box in a <pre id="layout">:
/// "width height left right|title" per line, and the page's width and height first.
constexpr const char* kLayoutScript = R"(<script>
var lines = [document.documentElement.clientWidth + ' ' + document.documentElement.scrollHeight];
var charts = document.querySelectorAll('svg');
for (var i = 0; i < charts.length; ++i) {
  var box = charts[i].getBoundingClientRect();
  var title = charts[i].querySelector('title');
  lines.push(Math.round(box.width) + ' ' + Math.round(box.height) + ' ' + Math.round(box.left) +
             ' ' + Math.round(box.right) + '|' + (title ? title.textContent : ''));
}
var pre = document.createElement('pre');
pre.id = 'layout';
pre.textContent = '\n' + lines.join('\n') + '\n';
document.body.appendChild(pre);
</script>
)";

struct ChartBox {
  int width = 0;
  int height = 0;
  int left = 0;
  int right = 0;
  std::string title;
};

struct Layout {
  int pageWidth = 0;
  int pageHeight = 0;
  std::vector<ChartBox> charts;
};

Layout layoutOf(const std::string& dom) {
  Layout layout;
  const std::size_t start = dom.find("<pre id=\"layout\">");
  if (start == std::string::npos) return layout;
  std::istringstream lines(dom.substr(start, dom.find("</pre>", start) - start));
  std::string line;
  std::getline(lines, line);  // the opening tag
  std::getline(lines, line);
  std::istringstream(line) >> layout.pageWidth >> layout.pageHeight;
  while (std::getline(lines, line) && !line.empty()) {
    ChartBox box;
    std::istringstream fields(line.substr(0, line.find('|')));
    fields >> box.width >> box.height >> box.left >> box.right;
    box.title = line.substr(line.find('|') + 1);
    layout.charts.push_back(box);
  }
  return layout;
}

/// Opens the report of the run in `dir` (`points` points, with a Smith chart in reflection mode)
/// and checks what the browser shows; the screenshot is kept as `name`.png.
void checkInBrowser(const fs::path& dir, const std::string& name, std::size_t points,
                    bool reflection, std::size_t regionCharts) {
  const fs::path page = dir / "report.html";
  ASSERT_TRUE(fs::is_regular_file(page));
  const fs::path shots = fs::path(SOLBOUND_BINARY_DIR) / "tests" / "tools" / "plot" / "screenshots";
  fs::create_directories(shots);
  const fs::path shot = shots / (name + ".png");
  fs::remove(shot);

  // The page as written: no console message, and a screenshot.
  EXPECT_EQ(browse(page, "--window-size=1280,2000 --screenshot=" + shellQuoted(shot),
                   dir / "shot.out", dir / "shot.err"),
            0)
      << readFile(dir / "shot.err");
  EXPECT_EQ(consoleMessages(readFile(dir / "shot.err")), std::vector<std::string>{});
  ASSERT_TRUE(fs::is_regular_file(shot)) << readFile(dir / "shot.err");
  EXPECT_GT(fs::file_size(shot), 10000U);  // more than a blank page

  // A copy that measures its charts once laid out.
  std::string html = readFile(page);
  html.insert(html.rfind("</body>"), kLayoutScript);
  writeFile(dir / "layout.html", html);
  EXPECT_EQ(browse(dir / "layout.html", "--window-size=1280,2000 --dump-dom", dir / "dom.html",
                   dir / "dom.err"),
            0)
      << readFile(dir / "dom.err");
  EXPECT_EQ(consoleMessages(readFile(dir / "dom.err")), std::vector<std::string>{});
  const Layout layout = layoutOf(readFile(dir / "dom.html"));
  // Seven charts over frequency (six in impedance mode, without the return loss) and the Smith
  // chart in reflection mode.
  const std::size_t overview = reflection ? 8 : 6;
  ASSERT_EQ(layout.charts.size(), overview + regionCharts) << readFile(dir / "dom.err");
  for (const ChartBox& chart : layout.charts) {
    SCOPED_TRACE(chart.title);
    EXPECT_GT(chart.width, 100);
    EXPECT_GT(chart.height, 100);
    EXPECT_GE(chart.left, 0);
    EXPECT_LE(chart.right, layout.pageWidth);
  }
  for (std::size_t i = 0; i < points; ++i) {
    const ChartBox& chart = layout.charts[overview + i];
    EXPECT_TRUE(chart.title.starts_with("Point " + std::to_string(i + 1) + ":")) << chart.title;
  }
  // The picker, opened on a point by the URL fragment: its caption and chart are that point's.
  const std::size_t chosen = points / 2 + 3;
  char file[32];
  std::snprintf(file, sizeof file, "report/point-%03zu.svg", chosen);
  const std::string number = std::to_string(chosen);
  EXPECT_EQ(browse(page, "--window-size=1280,2000 --dump-dom", dir / "picked.html",
                   dir / "picked.err", "#point-" + number),
            0);
  EXPECT_EQ(consoleMessages(readFile(dir / "picked.err")), std::vector<std::string>{});
  const std::string picked = readFile(dir / "picked.html");
  EXPECT_NE(picked.find("<p id=\"picker-caption\">Point " + number + ": "), std::string::npos);
  EXPECT_NE(picked.find("<img id=\"picker-image\" src=\"" + std::string(file) + "\""),
            std::string::npos);
  EXPECT_EQ(picked.find("id=\"picker-controls\" hidden"), std::string::npos);  // shown
  EXPECT_TRUE(fs::is_regular_file(dir / file));

  std::cout << name << ": " << layout.charts.size() << " charts, page " << layout.pageWidth << " x "
            << layout.pageHeight << " pixels; screenshot " << shot.string() << "\n";
}

int plotRun(const fs::path& dir) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = runPlot({dir.string()}, out, err);
  EXPECT_EQ(err.str(), "");
  return status;
}

class ReportInBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kChromium.empty()) {
      GTEST_SKIP() << "Chromium is not on the PATH (Debian package chromium; "
                      "tools/install-dependencies.sh installs it): the report is not checked in a "
                      "browser";
    }
  }
};

TEST_F(ReportInBrowser, BundledExampleInBothModes) {
  for (const char* mode : {"mode0", "mode1"}) {
    SCOPED_TRACE(mode);
    ScopedRunDir dir;
    fs::copy(fs::path(SOLBOUND_SOURCE_DIR) / "tests" / "data" / "example-run" / mode, dir.path(),
             fs::copy_options::recursive);
    ASSERT_EQ(plotRun(dir.path()), 0);
    checkInBrowser(dir.path(), std::string("example-") + mode, 40, std::string(mode) == "mode0",
                   40);
  }
}

TEST_F(ReportInBrowser, RunOfFiveHundredPoints) {
  ScopedRunDir dir;
  solbound::bench::writeCase(dir.path().string(), solbound::bench::makeCase(500, 500, 0));
  const std::string run =
      "cd " + shellQuoted(dir.path()) + " && " + shellQuoted(SOLBOUND_PROGRAM) + " > console.txt";
  ASSERT_EQ(std::system(run.c_str()), 0);
  ASSERT_EQ(plotRun(dir.path()), 0);
  checkInBrowser(dir.path(), "run-500", 500, true, 500);
}

}  // namespace
}  // namespace solbound::plot
