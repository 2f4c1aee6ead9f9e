/*
 * Worker threads take folder indices from an atomic counter, run each folder with its console and
 * standard error captured in memory, and store the outcome in that folder's slot. The calling
 * thread walks the slots in the order given, waits until each is done and then prints it, so the
 * output does not depend on which folder finishes first. One mutex guards the slots, the totals
 * behind the progress line are atomics, and the reporting state is touched by the calling thread
 * alone. The descriptor limit is raised before the threads start, and they are joined before the
 * closing line reads the totals.
 */
#include "driver/runBatch.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include "common/runFailure.hpp"

namespace solbound {
namespace {

using Clock = std::chrono::steady_clock;

/// What a folder's run left for the batch to report.
struct FolderRun {
  RunOutcome outcome;
  std::string console;  // its standard output, written whole in the folder's turn
  std::string notes;    // its standard error
  // Set under the batch's mutex together with the rest of the slot; the reporting thread takes
  // nothing from a slot until it reads true here.
  bool done = false;
};

/// A stream in memory; its text once closed.
class MemoryStream {
 public:
  MemoryStream() : file_(::open_memstream(&data_, &size_)) {
    if (file_ == nullptr) throw std::bad_alloc();
  }
  ~MemoryStream() {
    if (file_ != nullptr) std::fclose(file_);
    std::free(data_);
  }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  std::FILE* file() const { return file_; }
  std::string text() {
    // Closing brings data_ and size_ up to date with everything written. The null file_ then keeps
    // the destructor from closing a second time, and it is also why text() may be called only
    // once.
    std::fclose(file_);
    file_ = nullptr;
    return {data_, size_};
  }

 private:
  // Both must stay declared before file_: members are initialized in declaration order, and
  // open_memstream is given these addresses. The stream keeps writing through them, so the object
  // cannot be copied.
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

FolderRun runFolder(const char* path, const EvaluationOptions& options) {
  FolderRun run;
  try {
    MemoryStream out;
    MemoryStream err;
    try {
      const RunFolder folder(path);
      run.outcome = runWithConsole(folder, options, RunConsole{out.file(), err.file()});
    } catch (const InputFailure& failure) {  // the folder cannot be entered
      std::fprintf(err.file(), "solbound: %s\n", failure.what());
      run.outcome = {kExitInputFailure, 0, failure.what()};
    }
    run.console = out.text();
    run.notes = err.text();
  } catch (const std::bad_alloc&) {
    // An exception that left a thread's function would end the whole process, so running out of
    // memory becomes the failure of this folder alone and the other folders go on.
    run.outcome = {kExitOutputFailure, 0, std::strerror(ENOMEM)};
  }
  return run;
}

/// The lines of a folder's standard error that are warnings: all but a completed run's closing
/// line, which is its last.
std::vector<std::string_view> warningsOf(const FolderRun& run) {
  // The views point into run.notes and hold only while it is unchanged. "a\nb\n" gives "a" and
  // "b": what follows the last line feed is empty, which ends the loop.
  std::vector<std::string_view> lines;
  std::string_view rest = run.notes;
  while (!rest.empty()) {
    const std::size_t lf = rest.find('\n');
    lines.push_back(rest.substr(0, lf));
    rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
  }
  if (run.outcome.status == kExitDone && !lines.empty()) lines.pop_back();
  return lines;
}

class Batch {
 public:
  Batch(std::span<const char* const> folders, const EvaluationOptions& options)
      : folders_(folders),
        options_(options),
        runs_(folders.size()),
        progress_(::isatty(STDERR_FILENO) == 1),
        start_(Clock::now()) {}

  ExitStatus run(int jobs);

 private:
  void work();
  void report(std::size_t k, FolderRun& run);
  void showProgress();
  void clearProgress();
  void close() const;

  // A view of the caller's array, which must outlive the batch; the options are copied.
  std::span<const char* const> folders_;
  EvaluationOptions options_;
  std::vector<FolderRun> runs_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> foldersDone_{0};
  std::atomic<long long> pointsDone_{0};
  std::mutex mutex_;
  std::condition_variable finished_;
  bool progress_;
  bool progressShown_ = false;
  bool consoleFailed_ = false;
  Clock::time_point start_;
  Clock::time_point lastProgress_{};
  std::array<std::size_t, 4> perStatus_{};
  ExitStatus status_ = kExitDone;
};

void Batch::work() {
  // A descriptor table of the thread's own: every run opens and closes some thousand files,
  // and on one table shared by all threads each open and close waits for the others'.
  (void)::unshare(CLONE_FILES);
  // The atomic increment gives each index to one thread. A thread stops at its first index past
  // the end, so 3 folders on 2 threads leave next_ at 5.
  for (std::size_t k = next_++; k < folders_.size(); k = next_++) {
    FolderRun run = runFolder(folders_[k], options_);
    pointsDone_ += run.outcome.points;
    ++foldersDone_;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      runs_[k] = std::move(run);
      runs_[k].done = true;
    }
    finished_.notify_one();
  }
}

void Batch::report(std::size_t k, FolderRun& run) {
  // A write that fails as the stream's buffer is emptied leaves fwrite's count and fflush's
  // result as if all was written (the buffer is dropped): only the stream's error flag tells.
  if (!run.console.empty() && !consoleFailed_) {
    const bool written =
        std::fwrite(run.console.data(), 1, run.console.size(), stdout) == run.console.size() &&
        std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    if (!written) {
      consoleFailed_ = true;
      run.outcome = {kExitOutputFailure, run.outcome.points,
                     std::string("cannot write the console: ") + std::strerror(errno)};
    }
  } else if (!run.console.empty()) {
    // After one failed write nothing more is sent to the console, and every later folder that has
    // console lines counts as failed too.
    run.outcome.status = kExitOutputFailure;
    run.outcome.failure = "cannot write the console";
  }
  const std::vector<std::string_view> warnings = warningsOf(run);
  const ExitStatus status = run.outcome.status;
  if (status != kExitDone || !warnings.empty()) clearProgress();
  if (status != kExitDone) {
    std::fprintf(stderr, "solbound: %s: %s (status %d)\n", folders_[k], run.outcome.failure.c_str(),
                 static_cast<int>(status));
    // Folders are reported in the order given, so this keeps the first failure by position, not by
    // time.
    if (status_ == kExitDone) status_ = status;
  } else if (!warnings.empty()) {
    std::string_view first = warnings.front();
    // 10 is the length of "solbound: ", which the line printed below already starts with.
    if (first.starts_with("solbound: ")) first.remove_prefix(10);
    std::fprintf(stderr, "solbound: %s: %zu warning%s, the first: %.*s\n", folders_[k],
                 warnings.size(), warnings.size() == 1 ? "" : "s", static_cast<int>(first.size()),
                 first.data());
  }
  ++perStatus_[static_cast<std::size_t>(status)];
  // Frees the folder's text as soon as it is reported. It has to come last, because warnings holds
  // views into that text.
  run = FolderRun{};
}

void Batch::showProgress() {
  if (!progress_) return;
  const Clock::time_point t = Clock::now();
  if (t - lastProgress_ < std::chrono::milliseconds(200)) return;
  lastProgress_ = t;
  const double seconds = std::chrono::duration<double>(t - start_).count();
  const std::size_t done = foldersDone_;
  const long long points = pointsDone_;
  const double rate = seconds > 0 ? static_cast<double>(points) / seconds : 0;
  // Assumes the remaining folders take as long as the finished ones: 4 of 20 done after 10 s gives
  // 10 * 16 / 4 = 40 s. Zero until a first folder is done.
  const double left =
      done > 0 ? seconds * static_cast<double>(folders_.size() - done) / static_cast<double>(done)
               : 0;
  std::fprintf(stderr,
               "\rsolbound: %zu of %zu folders, %lld points, %.0f points/s, %.1f s left\033[K",
               done, folders_.size(), points, rate, left);
  std::fflush(stderr);
  progressShown_ = true;
}

void Batch::clearProgress() {
  if (!progressShown_) return;
  std::fputs("\r\033[K", stderr);
  progressShown_ = false;
}

void Batch::close() const {
  std::fprintf(stderr,
               "solbound: %zu folder%s, %lld points evaluated: %zu done, %zu with unreadable input "
               "(status 1), %zu not replaced (status 3)\n",
               folders_.size(), folders_.size() == 1 ? "" : "s", pointsDone_.load(), perStatus_[0],
               perStatus_[1], perStatus_[3]);
}

ExitStatus Batch::run(int jobs) {
  std::vector<std::thread> threads;
  // Clamped before the cast, since a negative count would become a huge one. With 5 folders, 0
  // jobs start one thread; with 3 folders, 8 jobs start three.
  const auto count = static_cast<std::size_t>(std::max(1, jobs));
  for (std::size_t t = 0; t < std::min(count, folders_.size()); ++t) {
    threads.emplace_back([this] { work(); });
  }
  std::unique_lock<std::mutex> lock(mutex_);
  for (std::size_t k = 0; k < folders_.size(); ++k) {
    // done is tested again under the lock before each wait, so a notification that arrives while
    // the lock is released for the progress line is not lost, and one meant for another folder
    // does no harm. The time limit keeps the progress line moving during a long run.
    while (!runs_[k].done) {
      finished_.wait_for(lock, std::chrono::milliseconds(200));
      lock.unlock();
      showProgress();
      lock.lock();
    }
    FolderRun run = std::move(runs_[k]);
    runs_[k] = FolderRun{};
    runs_[k].done = true;
    // Released while printing, so that a slow console does not keep the workers from storing their
    // runs.
    lock.unlock();
    report(k, run);
    showProgress();
    lock.lock();
  }
  lock.unlock();
  for (std::thread& thread : threads) thread.join();
  clearProgress();
  close();
  return status_;
}

/// Every folder's run may hold its result files open at once: as many descriptors as the system
/// grants are asked for.
void raiseDescriptorLimit() {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

}  // namespace

ExitStatus runBatch(std::span<const char* const> folders, const EvaluationOptions& options,
                    int jobs) {
  raiseDescriptorLimit();
  Batch batch(folders, options);
  return batch.run(jobs);
}

}  // namespace solbound
