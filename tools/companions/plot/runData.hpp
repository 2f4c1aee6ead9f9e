#pragma once
// Everything a finished run left in its directory that the report shows, and the names of
// what it holds.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/runSettings.hpp"
#include "files/resultFiles.hpp"
#include "plot/regionOutline.hpp"
#include "plot/runInputFindings.hpp"
#include "plot/statisticalEllipse.hpp"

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
  std::string frequencyText;  // in MHz as the file shows it: "500.00", or "12345.0" from ME.ME
  bool frequencyFromDevice = false;  // taken from ME.ME
  /// The point's region and arc file; empty when they cannot be told (see filesAbsentReason).
  std::optional<PointFiles> files;
  std::string filesAbsentReason;
  /// The statistical view of the point, when the run's inputs are there to compute it.
  std::optional<StatisticalEllipse> ellipse;
  /// Where the point's files hold its rigorous region (a run with --rigorous-bounds), the
  /// first-order region of the same inputs, to be drawn beside it.
  std::optional<WidenedHull> firstOrderRegion;
  /// The check of the region by random draws, when it was asked for.
  std::optional<api::DrawCheck> drawCheck;
  /// The first-order check of the region, when the run's inputs are there (a share of the
  /// region's size; above api::kFirstOrderWarningShare its bounds may not hold).
  std::optional<float> firstOrderExcess;
  /// The frequency as ME.ME gives it, without the summary's field limit, when ME.ME is there
  /// and agrees with the summary line (results.csv gives it in Hz).
  std::optional<float> deviceFrequency;
};

struct FinishedRun {
  ResultMode mode = ResultMode::kReflection;
  RunSettings settings;                    // INPUT.TXT as the run reads it
  std::vector<std::string> settingsLines;  // INPUT.TXT as it stands
  std::string directory;                   // the run folder's name ("run1" for "data/run1/")
  std::string filesDate;                   // when the summary files were written, in UTC
  std::vector<RunPoint> points;            // in the order of the summary files
  DrawRequest draws;                       // the check by draws asked for (none: 0 draws)
  bool legacyMagnitudeSide = false;        // the run took the standards' magnitudes above 1
  InputFindings inputFindings;             // what the inputs say beside the results
};

/// The name of the folder `dir` names (the current one for an empty path): its last component
/// once made absolute, "/" for the root; the text as given when it cannot be resolved.
std::string folderName(const std::filesystem::path& dir);

/// The frequency as titles and notes show it: "500.00 MHz", "12345.0 MHz (ME.ME)", or the
/// field's text ("*******") when there is none.
std::string frequencyLabel(const RunPoint& point);

/// Reads the run in `dir`: INPUT.TXT (read as the run reads it; result mode 0 or 1), RTEVO.TXT,
/// PTEVO.TXT and every point's region and arc file; ME.ME only for frequencies that the summary
/// files cannot show. Throws InputError naming the first file that is missing or does not have
/// the layout a run writes. A point whose files cannot be named (no frequency anywhere), or were
/// replaced by a later point with the same integer part of the frequency, gets no files and a
/// reason instead.
/// With `draws` asking for it, every region is also checked by random draws.
FinishedRun readRun(const std::filesystem::path& dir, const DrawRequest& draws = {});

/// The result mode of the settings; throws InputError naming `file` when it is neither 0 nor 1.
ResultMode resultModeOf(const RunSettings& settings, const std::string& file);

// The frequencies as the run read them from the device reading file ME.ME, for points whose
// summary field cannot show the frequency (a row of asterisks from 10000 up).
/// The frequencies of the first `count` points of `file`, read as the run reads them; nothing
/// when the file is missing, ends before the last of them or holds a value that is not a number.
std::optional<std::vector<float>> readDeviceFrequencies(const std::filesystem::path& file,
                                                        std::size_t count);

/// A frequency read from ME.ME as the titles show it: the shortest decimal text that reads back
/// as the same float, with at least one decimal ("12345.0", "20000.5").
std::string frequencyText(float frequency);

/// The label of a point's files: the integer part of the frequency, truncated toward zero,
/// without padding ("12345", "-5"); nothing when it is not finite or does not fit 32 bits.
std::optional<std::string> labelOfFrequency(float frequency);

// Names and units of the result quantities in the two result modes.
/// "Γ" in reflection mode, "Z" in impedance mode.
std::string symbolOf(ResultMode mode);
/// "" in reflection mode (no unit), " (Ω)" in impedance mode: appended to an axis label.
std::string unitSuffix(ResultMode mode);
/// "reflection coefficient (no unit)" or "impedance referred to 50 Ω (ohms)".
std::string modeDescription(ResultMode mode);

}  // namespace solbound::plot
