#pragma once
// Opening the files of a run without being led elsewhere: inputs and result files must be
// regular files (a FIFO, a device, a socket or a directory is refused at once, never waited on:
// every open is non-blocking and the type is checked on the open descriptor), and a result file
// is never written through a symbolic link or a file with other hard links, which would put the
// results into a file outside the run directory.

#include <string>

#include <sys/types.h>

namespace solbound {

/// Opens the input file `name` of the directory `dirFd` (AT_FDCWD: the working directory) for
/// reading (symbolic links are followed: inputs may be shared). The descriptor, or -1 with
/// `reason` set to why the file cannot be read.
int openInputFile(int dirFd, const char* name, std::string& reason);

/// What opening a result file found.
struct ResultFileState {
  enum class Problem { kNone, kSymbolicLink, kOtherLinks, kNotRegular, kSystemError };
  int fd = -1;           // open for writing, nothing changed in the file
  bool existed = false;  // false: the file is missing (and, unless created, still is)
  bool created = false;  // this open created it, empty
  off_t size = 0;        // size before anything is written
  off_t allocated = 0;   // bytes of storage the file holds
  Problem problem = Problem::kNone;
  int error = 0;            // errno of a kSystemError
  bool creating = false;    // the kSystemError came from creating a missing file
  mode_t type = 0;          // file type of a kNotRegular
  unsigned long links = 0;  // link count of a kOtherLinks
};

/// How a result file is opened: a missing one is left missing, or created empty (never through
/// a link: O_CREAT|O_EXCL|O_NOFOLLOW). `kCreateFirst` tries the creation first, one call for a
/// file that is missing, as in a fresh folder; `kCreate` opens first, one call for a file that
/// exists, as over an earlier run.
enum class ResultOpen { kExisting, kCreate, kCreateFirst };

/// Opens the result file `name` of `directory` for writing (and reading, when `alsoRead` is
/// set) without changing a file that exists.
ResultFileState openResultFile(int directory, const char* name, ResultOpen how,
                               bool alsoRead = false);

/// One phrase naming the file and the problem: "150R.TXT is a symbolic link (results are not
/// written through links)", "cannot write PTEVO.TXT: Operation not permitted", "cannot create
/// 150R.TXT: ...".
std::string describeProblem(const char* name, const ResultFileState& state);

/// "a directory", "a FIFO", "a character device", ...: the kind of a file that is not regular.
const char* fileKind(mode_t type);

}  // namespace solbound
