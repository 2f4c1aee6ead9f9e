// The bundled example's complete output in both result modes, compared byte for byte with the
// files kept in tests/data/example-run: every summary line, per-point file and the console.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <sys/wait.h>

#include "testSupport.hpp"

namespace solbound {
namespace {

namespace fs = std::filesystem;

void runExampleAndCompare(const std::string& mode) {
  const fs::path source(SOLBOUND_SOURCE_DIR);
  const fs::path expected = source / "tests/data/example-run" / mode;
  test::ScopedRunDir dir;
  for (const char* name : {"SH.SC", "OP.OC", "LD.LD", "ME.ME"}) {
    fs::copy_file(source / "examples" / name, dir / name);
  }
  fs::copy_file(expected / "INPUT.TXT", dir / "INPUT.TXT");
  const std::string command = std::string("'") + SOLBOUND_EXECUTABLE + "' '" + dir.path().string() +
                              "' > '" + (dir / "CONSOLE").string() + "'";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  test::writeFile(dir / "STATUS", std::to_string(WEXITSTATUS(raw)) + "\n");

  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(expected)) {
    const std::string name = entry.path().filename().string();
    names.insert(name);
    EXPECT_EQ(test::readFile(dir / name), test::readFile(entry.path())) << mode << " " << name;
  }
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    const bool reading = name == "SH.SC" || name == "OP.OC" || name == "LD.LD" || name == "ME.ME";
    const bool journal = name == ".solbound.jnl";  // kept for the next run, hidden
    EXPECT_TRUE(reading || journal || names.count(name) == 1) << "unexpected file " << name;
  }
}

TEST(ExampleRun, ReflectionModeOutputIsUnchanged) {
  runExampleAndCompare("mode0");
}
TEST(ExampleRun, ImpedanceModeOutputIsUnchanged) {
  runExampleAndCompare("mode1");
}

}  // namespace
}  // namespace solbound
