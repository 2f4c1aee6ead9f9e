#pragma once
// Everything a finished run left in its directory that the report shows.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "plot/arcFile.hpp"
#include "plot/regionFile.hpp"
#include "plot/statisticalEllipse.hpp"
#include "plot/summaryFile.hpp"

namespace solbound::plot {

enum class ResultMode {
  kReflection,  // the reflection coefficient, no unit
  kImpedance,   // the impedance referred to 50 ohms, in ohms
};

struct PointFiles {
  std::string regionName;  // e.g. "50R.TXT"
  std::string arcName;     // e.g. "50A.TXT"
  RegionFile region;
  ArcTable arcs;
};

struct RunPoint {
  SummaryLine rectangular;  // the point's RTEVO.TXT line
  SummaryLine polar;        // the point's PTEVO.TXT line
  /// The frequency: from the summary line, or from ME.ME where the summary field holds
  /// asterisks (from 10000 up); empty when neither has it.
  std::optional<double> frequency;
  std::string frequencyText;  // as the titles show it: "500.00", or "12345.0 (ME.ME)"
  /// The point's region and arc file; empty when they cannot be told (see filesAbsentReason).
  std::optional<PointFiles> files;
  std::string filesAbsentReason;
  /// The statistical view of the point, when the run's inputs are there to compute it.
  std::optional<StatisticalEllipse> ellipse;
};

struct FinishedRun {
  ResultMode mode = ResultMode::kReflection;
  std::vector<std::string> settingsLines;  // INPUT.TXT as it stands
  std::vector<RunPoint> points;            // in the order of the summary files
};

/// Reads the run in `dir`: INPUT.TXT (its first integer is the result mode, 0 or 1), RTEVO.TXT,
/// PTEVO.TXT and every point's region and arc file; ME.ME only for frequencies that the summary
/// files cannot show. Throws InputError naming the first file that is missing or does not have
/// the layout a run writes. A point whose files cannot be named (no frequency anywhere), or were
/// replaced by a later point with the same integer part of the frequency, gets no files and a
/// reason instead.
FinishedRun readRun(const std::filesystem::path& dir);

/// The result mode from the lines of INPUT.TXT; throws InputError naming `file` when the first
/// value is not the integer 0 or 1.
ResultMode parseResultMode(const std::vector<std::string>& lines, const std::string& file);

}  // namespace solbound::plot
