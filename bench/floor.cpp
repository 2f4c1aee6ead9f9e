// The input-output floor of a run: the file operations a run of solbound must perform, with the
// bytes of a reference run, and nothing computed.
//
//   solbound-floor pack REFDIR PACKFILE
//       Collects from REFDIR, a directory in which solbound has run, every byte the run wrote:
//       the scratch line of each value line, the summary lines and the per-point files. Not
//       timed.
//   solbound-floor PACKFILE
//       In the working directory (holding the run's input files), writes the run's files with
//       the cheapest safe call pattern, nothing freed that holds data:
//         - INPUT.TXT, then SH.SC, OP.OC, LD.LD, ME.ME: open, read to the end, close; the four
//           reading files once more (the run reads them twice: as numbers and as text);
//         - TEMP.TXT once, with the last scratch line;
//         - per point the region file and the arc file, then RTEVO.TXT and PTEVO.TXT whole:
//           each opened without emptying and without following a link, written from its start
//           in one call, cut after its last byte only when it held more, closed.
//       No journal, no lock, no checks: the run's guarantees cost what it takes beyond this.
//   solbound-floor --truncating PACKFILE
//       The call pattern of the earlier program: every value line's scratch line through
//       TEMP.TXT (created emptied, written, closed, read back), the summary files through 8 KiB
//       buffers, every per-point file created emptied (O_TRUNC: the blocks holding an earlier
//       run's file are freed and allocated again).
//       The pack itself is mapped into memory once at the start; that is the only operation a
//       run does not have.
//
// Pack layout: "SBFLOOR1", the point count N, then 4N scratch lines (SH.SC, OP.OC, LD.LD,
// ME.ME, points in order), then per point: label, RTEVO.TXT line, PTEVO.TXT line, region file,
// arc file. Each item is a 32-bit length in host byte order followed by its bytes.

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/fileLayout.hpp"
#include "files/pointLabel.hpp"
#include "files/scratchFile.hpp"

namespace {

constexpr std::string_view kMagic = "SBFLOOR1";

[[noreturn]] void die(const char* doing, const char* name) {
  std::fprintf(stderr, "solbound-floor: cannot %s %s: %s\n", doing, name, std::strerror(errno));
  std::exit(1);
}

[[noreturn]] void dieWith(const std::string& message) {
  std::fprintf(stderr, "solbound-floor: %s\n", message.c_str());
  std::exit(1);
}

// ---- pack ----------------------------------------------------------------------------------

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) dieWith("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
    out.push_back(text.substr(0, end));  // with its line end
    text.remove_prefix(end);
  }
  return out;
}

void put(std::string& pack, std::string_view item) {
  const auto size = static_cast<std::uint32_t>(item.size());
  pack.append(reinterpret_cast<const char*>(&size), sizeof size);
  pack.append(item);
}

/// The scratch line of a value line, as the run writes it.
std::string scratchLine(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return std::string(solbound::scratchLineOf(line).view());
}

/// The label of the point's files: from the frequency of its value line as the run reads it.
std::string label(std::string_view valueLine) {
  const std::string text(valueLine);
  return std::string(solbound::PointLabel(std::strtof(text.c_str(), nullptr)).text());
}

int makePack(const std::string& dir, const char* packFile) {
  const std::string inputText = slurp(dir + "/" + solbound::kSettingsFile);
  const std::vector<std::string_view> input = lines(inputText);
  if (input.size() < 2) dieWith("INPUT.TXT has no point count");
  const int n = std::atoi(std::string(input[1]).c_str());
  std::string pack(kMagic);
  put(pack, std::to_string(n));

  std::array<std::string, 4> readingFiles;
  const std::array<const char*, 4> names{solbound::kShortReadingFile, solbound::kOpenReadingFile,
                                         solbound::kLoadReadingFile, solbound::kDeviceReadingFile};
  for (std::size_t f = 0; f < names.size(); ++f) {
    readingFiles[f] = slurp(dir + "/" + names[f]);
    const std::vector<std::string_view> fileLines = lines(readingFiles[f]);
    if (fileLines.size() < 2 * std::size_t(n)) dieWith(std::string(names[f]) + " is too short");
    for (int i = 0; i < n; ++i) put(pack, scratchLine(fileLines[2 * std::size_t(i)]));
  }

  const std::string rtevo = slurp(dir + "/" + solbound::kRectangularFile);
  const std::string ptevo = slurp(dir + "/" + solbound::kPolarFile);
  const std::vector<std::string_view> rLines = lines(rtevo);
  const std::vector<std::string_view> pLines = lines(ptevo);
  const std::vector<std::string_view> device = lines(readingFiles[3]);
  if (rLines.size() != std::size_t(n) || pLines.size() != std::size_t(n)) {
    dieWith("the summary files do not hold one line per point");
  }
  std::set<std::string> seen;
  for (int i = 0; i < n; ++i) {
    const std::string name = label(device[2 * std::size_t(i)]);
    if (!seen.insert(name).second) dieWith("two points share the files of " + name);
    put(pack, name);
    put(pack, rLines[std::size_t(i)]);
    put(pack, pLines[std::size_t(i)]);
    put(pack, slurp(dir + "/" + name + solbound::kRegionFileSuffix));
    put(pack, slurp(dir + "/" + name + solbound::kArcFileSuffix));
  }
  std::ofstream out(packFile, std::ios::binary | std::ios::trunc);
  out << pack;
  out.close();
  if (!out) dieWith(std::string("cannot write ") + packFile);
  return 0;
}

// ---- the timed run -------------------------------------------------------------------------

/// Walks the items of the mapped pack.
class PackReader {
 public:
  PackReader(const char* data, std::size_t size) : at_(data), end_(data + size) {}
  std::string_view next() {
    std::uint32_t size = 0;
    if (end_ - at_ < 4) dieWith("the pack ends early");
    std::memcpy(&size, at_, sizeof size);
    at_ += sizeof size;
    if (std::size_t(end_ - at_) < size) dieWith("the pack ends early");
    const std::string_view item(at_, size);
    at_ += size;
    return item;
  }

 private:
  const char* at_;
  const char* end_;
};

char readBuffer[65536];

void writeAll(int fd, std::string_view bytes, const char* name) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      die("write", name);
    }
    bytes.remove_prefix(std::size_t(n));
  }
}

void readToEnd(int fd, const char* name) {
  for (;;) {
    const ssize_t n = ::read(fd, readBuffer, sizeof readBuffer);
    if (n < 0) die("read", name);
    if (n == 0) return;
  }
}

int openRead(const char* name) {
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) die("open", name);
  return fd;
}

int openWrite(const char* name, int extra) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_CLOEXEC | extra, 0666);
  if (fd < 0) die("create", name);
  return fd;
}

void closeFile(int fd, const char* name) {
  if (::close(fd) != 0) die("close", name);
}

/// A summary file appended through a fixed buffer, as the run writes it.
struct SummaryFile {
  const char* name;
  int fd = -1;
  std::size_t used = 0;
  std::size_t written = 0;
  std::array<char, 8192> buffer{};

  void flush() {
    writeAll(fd, {buffer.data(), used}, name);
    written += used;
    used = 0;
  }
  void append(std::string_view bytes) {
    while (!bytes.empty()) {
      if (used == buffer.size()) flush();
      const std::size_t n = std::min(bytes.size(), buffer.size() - used);
      std::memcpy(buffer.data() + used, bytes.data(), n);
      used += n;
      bytes.remove_prefix(n);
    }
  }
  void close() {
    flush();
    if (written > 0 && ::ftruncate(fd, off_t(written)) != 0) die("cut", name);
    closeFile(fd, name);
  }
};

SummaryFile rectangularFile{solbound::kRectangularFile};
SummaryFile polarFile{solbound::kPolarFile};

/// Opens without emptying and without following a link, writes from the start, cuts after the
/// last byte only when the file held more.
void writeInPlace(const char* name, std::string_view bytes) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) die("create", name);
  struct stat info {};
  if (::fstat(fd, &info) != 0) die("stat", name);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      die("write", name);
    }
    done += std::size_t(n);
  }
  if (info.st_size > off_t(bytes.size()) && ::ftruncate(fd, off_t(bytes.size())) != 0) {
    die("cut", name);
  }
  closeFile(fd, name);
}

/// A point's file name: its label and `suffix`, in `out`.
const char* pointFileName(std::string_view label, const char* suffix, char (&out)[32]) {
  std::snprintf(out, sizeof out, "%.*s%s", int(label.size()), label.data(), suffix);
  return out;
}

/// The pack mapped into memory, past its magic: the reader of its items.
PackReader mapPack(const char* packFile) {
  const int packFd = openRead(packFile);
  struct stat info {};
  if (::fstat(packFd, &info) != 0) die("stat", packFile);
  const auto packSize = std::size_t(info.st_size);
  void* mapped = ::mmap(nullptr, packSize, PROT_READ, MAP_PRIVATE | MAP_POPULATE, packFd, 0);
  if (mapped == MAP_FAILED) die("map", packFile);
  closeFile(packFd, packFile);
  const char* pack = static_cast<const char*>(mapped);
  if (packSize < kMagic.size() || std::string_view(pack, kMagic.size()) != kMagic) {
    dieWith(std::string(packFile) + " is not a pack");
  }
  return {pack + kMagic.size(), packSize - kMagic.size()};
}

void readWhole(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const int fd = openRead(name);
    readToEnd(fd, name);
    closeFile(fd, name);
  }
}

/// The cheapest safe call pattern: every file written once, in place.
void writeInPlaceCalls(PackReader& items, int n) {
  readWhole({solbound::kShortReadingFile, solbound::kOpenReadingFile, solbound::kLoadReadingFile,
             solbound::kDeviceReadingFile});
  std::string_view scratch;
  for (int k = 0; k < 4 * n; ++k) scratch = items.next();
  if (n > 0) writeInPlace(solbound::kScratchFile, scratch);
  std::string rectangular;
  std::string polar;
  char regionName[32];
  char arcName[32];
  for (int i = 1; i <= n; ++i) {
    const std::string_view name = items.next();
    rectangular += items.next();
    polar += items.next();
    writeInPlace(pointFileName(name, solbound::kRegionFileSuffix, regionName), items.next());
    writeInPlace(pointFileName(name, solbound::kArcFileSuffix, arcName), items.next());
  }
  writeInPlace(solbound::kRectangularFile, rectangular);
  writeInPlace(solbound::kPolarFile, polar);
}

/// The earlier program's call pattern: TEMP.TXT written and read back per value line, every
/// file truncated and written again.
void truncatingCalls(PackReader& items, int n) {
  for (const char* name : {solbound::kShortReadingFile, solbound::kOpenReadingFile,
                           solbound::kLoadReadingFile, solbound::kDeviceReadingFile}) {
    const int fd = openRead(name);
    readToEnd(fd, name);
    for (int i = 1; i <= n; ++i) {
      const int out = openWrite(solbound::kScratchFile, O_TRUNC);
      writeAll(out, items.next(), solbound::kScratchFile);
      closeFile(out, solbound::kScratchFile);
      const int back = openRead(solbound::kScratchFile);
      if (::read(back, readBuffer, 256) < 0) die("read", solbound::kScratchFile);
      closeFile(back, solbound::kScratchFile);
    }
    closeFile(fd, name);
  }
  rectangularFile.fd = openWrite(rectangularFile.name, 0);
  polarFile.fd = openWrite(polarFile.name, 0);
  char regionName[32];
  char arcName[32];
  for (int i = 1; i <= n; ++i) {
    const std::string_view name = items.next();
    rectangularFile.append(items.next());
    polarFile.append(items.next());
    const std::string_view regionBytes = items.next();
    const std::string_view arcBytes = items.next();
    pointFileName(name, solbound::kRegionFileSuffix, regionName);
    pointFileName(name, solbound::kArcFileSuffix, arcName);
    const int region = openWrite(regionName, O_TRUNC);
    const int arc = openWrite(arcName, O_TRUNC);
    writeAll(region, regionBytes, regionName);
    writeAll(arc, arcBytes, arcName);
    closeFile(region, regionName);
    closeFile(arc, arcName);
  }
  rectangularFile.close();
  polarFile.close();
}

int runFloor(const char* packFile, bool truncating) {
  PackReader items = mapPack(packFile);
  const std::string_view count = items.next();
  int n = 0;
  std::from_chars(count.data(), count.data() + count.size(), n);
  readWhole({solbound::kSettingsFile, solbound::kShortReadingFile, solbound::kOpenReadingFile,
             solbound::kLoadReadingFile, solbound::kDeviceReadingFile});
  if (truncating) {
    truncatingCalls(items, n);
  } else {
    writeInPlaceCalls(items, n);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "pack") == 0) return makePack(argv[2], argv[3]);
  if (argc == 2) return runFloor(argv[1], false);
  if (argc == 3 && std::strcmp(argv[1], "--truncating") == 0) return runFloor(argv[2], true);
  std::fprintf(stderr,
               "usage: solbound-floor pack REFDIR PACKFILE | solbound-floor [--truncating] "
               "PACKFILE\n");
  return 2;
}
