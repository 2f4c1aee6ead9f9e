#pragma once
// Shared by the journal tests: the files of an earlier run and of the run that replaces them,
// put back between tries, and the one question every try answers: is the folder wholly the
// earlier run's or wholly the new one's?

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "faultSupport.hpp"
#include "files/resultSet.hpp"
#include "testSupport.hpp"

namespace solbound::test {

/// The files of an earlier run (with its journal) and the files the new run writes.
struct Scenario {
  FileSet before;
  std::string journalBefore;  // empty: no journal
  FileSet after;
  FileSet earlierInputs, newInputs;  // the five input files of each run
};

/// The five input files of the folder `dir`.
inline FileSet inputFiles(const std::filesystem::path& dir) {
  FileSet files;
  for (const char* name : {"INPUT.TXT", "SH.SC", "OP.OC", "LD.LD", "ME.ME"}) {
    files[name] = readFile(dir / name);
  }
  return files;
}

inline void writeFiles(const std::filesystem::path& dir, const FileSet& files) {
  for (const auto& [name, bytes] : files) writeFile(dir / name, bytes);
}

/// Writes `bytes` into the file `path` in place from its start and cuts it there.
inline void putInPlace(const std::filesystem::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(bytes.size())), 0);
  ::close(fd);
}

/// Puts the earlier run's files back, each rewritten in place (quick on any disk), and removes
/// every other result file of the folder `dir`.
inline void restore(const std::filesystem::path& dir, const Scenario& s) {
  for (const auto& [name, bytes] : resultFiles(dir)) {
    if (s.before.count(name) == 0) std::filesystem::remove(dir / name);
  }
  for (const auto& [name, bytes] : s.before) putInPlace(dir / name, bytes);
  if (s.journalBefore.empty()) {
    std::filesystem::remove(dir / ".solbound.jnl");
  } else {
    putInPlace(dir / ".solbound.jnl", s.journalBefore);
  }
}

/// "old", "new", or what is wrong: each file wholly of one run, and all files of the same run.
inline std::string whichRun(const std::filesystem::path& dir, const Scenario& s) {
  const FileSet now = resultFiles(dir);
  if (now == s.before) return "old";
  if (now == s.after) return "new";
  for (const auto& [name, bytes] : now) {
    const bool old = s.before.count(name) == 1 && s.before.at(name) == bytes;
    const bool fresh = s.after.count(name) == 1 && s.after.at(name) == bytes;
    if (!old && !fresh) return name + " is neither the earlier nor the new file";
  }
  for (const auto& [name, bytes] : s.before) {
    if (now.count(name) == 0 && s.after.count(name) == 0) {
      return name + " of the earlier run is missing";
    }
  }
  for (const auto& [name, bytes] : s.after) {
    if (now.count(name) == 0 && s.before.count(name) == 0) {
      return name + " of the new run is missing";
    }
  }
  return "a mixed set of files (some of the earlier run, some of the new one)";
}

/// What an earlier run and the new one are: the point counts, and whether the new run's grid
/// is another one (other names for its per-point files).
struct RunPair {
  int earlierPoints = 3;  // 0: no earlier run
  int newPoints = 3;
  bool otherGrid = false;
};

/// An earlier run in impedance mode whose summary files hold more lines than points, and the
/// new run's files in reflection mode (with the fixture's readings, or `newPoints` generated
/// points), in the folder `dir`.
inline Scenario makeScenario(const std::filesystem::path& dir, const RunPair& pair) {
  Scenario s;
  const auto writeInputs = [&dir](int points, double start) {
    if (points == 3 && start == 10.0) {
      copyThreePoints(dir);
    } else {
      writeManyPoints(dir, points, 1, start);
    }
  };
  if (pair.earlierPoints > 0) {
    writeInputs(pair.earlierPoints, 10.0);
    s.earlierInputs = inputFiles(dir);
    EXPECT_EQ(runSolbound(dir).status, 0);
    for (const char* name : {"RTEVO.TXT", "PTEVO.TXT"}) {
      writeFile(dir / name, readFile(dir / name) + "a line of a longer earlier run\r\n");
    }
    s.before = resultFiles(dir);
    s.journalBefore = readFile(dir / ".solbound.jnl");
  }
  writeInputs(pair.newPoints, pair.otherGrid ? 14.0 : 10.0);
  setResultMode(dir, 0);
  s.newInputs = inputFiles(dir);
  EXPECT_EQ(runSolbound(dir).status, 0);
  s.after = resultFiles(dir);
  restore(dir, s);
  return s;
}

/// Where the record of `name` starts in the image `results` holds so far.
inline std::size_t recordOffset(const ResultSet& results, std::string_view name) {
  RecordReader reader(results.unsealed());
  FileRecord record;
  while (reader.next(record)) {
    if (record.name == name) return record.offset;
  }
  ADD_FAILURE() << "no record of " << name;
  return 0;
}

}  // namespace solbound::test
