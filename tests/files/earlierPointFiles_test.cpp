// The per-point files of an earlier run left in a folder: those no frequency of the run names.

#include "files/earlierPointFiles.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <string>
#include <vector>

#include "testSupport.hpp"

namespace solbound {
namespace {

TEST(EarlierPointFiles, AreThePerPointFilesNoFrequencyNamesInLabelOrder) {
  const test::ScopedRunDir dir;
  for (const char* name : {"100A.TXT", "10R.TXT", "10A.TXT", "26R.TXT", "-5A.TXT", "0R.TXT",
                           "100R.TXT", "RTEVO.TXT", "7R.TXT.bak", "07R.TXT", "ME.ME"}) {
    test::writeFile(dir / name, "x");
  }
  const std::vector<float> frequencies{10.5F, 26.0F, 26.9F};
  const RunFolder folder = dir.folder();
  EXPECT_EQ(earlierPointFiles(folder.fd(), frequencies),
            (std::vector<std::string>{"-5A.TXT", "0R.TXT", "100R.TXT", "100A.TXT"}));
  const std::vector<float> all{10.0F, 26.0F, -5.5F, 0.25F, 100.0F};
  EXPECT_TRUE(earlierPointFiles(folder.fd(), all).empty());
}

}  // namespace
}  // namespace solbound
