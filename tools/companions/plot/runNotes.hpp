#pragma once
// The notes of a report: what the run's files, its inputs and the check by draws say about its
// points, one note per kind of finding with the points it concerns listed compactly
// ("points 3–7, 9 and 12"), never one note per point; a finding of the run as a whole says
// what it is instead. A kind is one row of the table in runNotes.cpp and the line that finds it.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "plot/regionChart.hpp"
#include "plot/runData.hpp"

namespace solbound::plot {

enum class NoteKind : std::size_t {
  kFrequencyFromDevice,      // the summary's frequency field holds asterisks; ME.ME gives it
  kFrequencyMissing,         // no frequency anywhere: left out of the charts over frequency
  kSummaryFieldMissing,      // RTEVO.TXT or PTEVO.TXT has no number for a value or bound
  kFileNamesUnknown,         // the names of the region and arc file cannot be told
  kFileNamesShared,          // a later point with the same integer part replaced its files
  kRegionFileFieldMissing,   // a field of the region or arc file holds no number
  kRegionUndefined,          // the region cannot be drawn
  kFilesDepart,              // the files' boundary departs from the region of the corners
  kFirstOrderExcess,         // the exact model beyond the region by more than the warning share
  kDrawOutside,              // a draw of the exact model fell outside the region
  kOffGrid,                  // a standard's file off ME.ME's frequency grid
  kEarlierPointFiles,        // per-point files of an earlier run in the folder (run-wide)
  kFactorFinerThanDecimals,  // the resolution factor below the readings' decimals (run-wide)
  kCount
};

/// The findings of a run, point by point.
class RunNotes {
 public:
  void add(NoteKind kind, std::size_t point) {
    points_[static_cast<std::size_t>(kind)].push_back(point);
  }
  /// A finding of the run as a whole, `detail` saying what it is.
  void addDetail(NoteKind kind, std::string detail) {
    details_[static_cast<std::size_t>(kind)] = std::move(detail);
  }
  /// One sentence per kind found, in the order of the kinds, each naming its points or its
  /// detail.
  std::vector<std::string> sentences() const;
  /// The short names of the kinds found at `point` ("frequency from ME.ME"), in order.
  std::vector<std::string> labelsOf(std::size_t point) const;
  bool empty() const;

 private:
  std::array<std::vector<std::size_t>, static_cast<std::size_t>(NoteKind::kCount)> points_;
  std::array<std::string, static_cast<std::size_t>(NoteKind::kCount)> details_;
};

/// Whether the point's first-order check lies above the share at which the program warns
/// (api::kFirstOrderWarningShare of the region's size).
bool flaggedByFirstOrderCheck(const RunPoint& point);

/// The notes of `run`; `charts` holds one region chart per point.
RunNotes collectRunNotes(const FinishedRun& run, const std::vector<RegionChart>& charts);

/// "point 3", or "points 1–4, 7 and 9" (numbers from 1, ranges of three or more joined by an
/// en dash) for the point indices (from 0) given in increasing order.
std::string compactPointList(const std::vector<std::size_t>& indices);

}  // namespace solbound::plot
