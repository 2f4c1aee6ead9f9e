/*
 * Turns doubtful input and results into one-line messages on the run's error stream and counts
 * them. The evaluation calls the input checks first, the per-point checks while it evaluates, and
 * the file name checks after the results are replaced; a check that finds nothing prints nothing.
 * The closing line comes last because it reports the count gathered so far. The batch driver
 * splits this stream at line feeds and drops a completed run's last line, so a warning must stay
 * on one line and nothing may follow the closing one. An overflow of the bounds is different: it
 * is returned as a failure for the caller to throw, and is not counted.
 */
#include "driver/runDiagnostics.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/frequencyGrid.hpp"
#include "evaluation/firstOrderCheck.hpp"
#include "files/fileLayout.hpp"
#include "files/pointLabel.hpp"

namespace solbound {
namespace {

/// A frequency for a message: the fewest decimals, at least two, that give the float back
/// ("150.00", "100.05", "1234.567").
struct FrequencyText {
  explicit FrequencyText(float frequency) {
    // Each text is read back and compared as a float. For 1234.567 two decimals give 1234.57,
    // another float, and three give the value back, so the loop stops there. A NaN equals nothing
    // and falls through to the last format.
    for (int decimals = 2; decimals <= 6; ++decimals) {
      std::snprintf(text, sizeof text, "%.*f", decimals, double(frequency));
      if (std::strtof(text, nullptr) == frequency) return;
    }
    // Nine significant digits are enough to give any single-precision value back. This serves
    // values that six decimals cannot tell apart: 1e-7 would print as 0.000000, and comes out here
    // as 1.00000001e-07.
    std::snprintf(text, sizeof text, "%.9g", double(frequency));
  }
  char text[64];
};

// An exact comparison with no tolerance. A NaN part makes it false, so readings that hold a NaN
// are not called equal.
bool equal(Complex a, Complex b) {
  return a.re == b.re && a.im == b.im;
}

const char* plural(int count) {
  return count == 1 ? "" : "s";
}

}  // namespace

void RunDiagnostics::negativeBounds(const RunSettings& s, MagnitudeSide side) {
  struct Bound {
    const char* name;
    float value;
    const char* meaning;
  };
  // A negative deviation turns its one-sided contribution to the other side of 1.
  const bool legacy = side == MagnitudeSide::kLegacy;
  const Bound bounds[] = {
      {"short magnitude deviation", s.shortMagnitudeDeviation,
       legacy ? "its contribution then stands for a short's magnitude below 1, not above it (the "
                "legacy side), and the region does not bound the deviation"
              : "its contribution then stands for a short's magnitude above 1, not below it, and "
                "the region does not bound the deviation"},
      {"open magnitude deviation", s.openMagnitudeDeviation,
       legacy ? "its contribution then stands for an open's magnitude below 1, not above it (the "
                "legacy side), and the region does not bound the deviation"
              : "its contribution then stands for an open's magnitude above 1, not below it, and "
                "the region does not bound the deviation"},
      {"short phase half-width", s.shortPhaseHalfWidthDeg,
       "its contribution is two-sided, so it counts as its size"},
      {"open phase half-width", s.openPhaseHalfWidthDeg,
       "its contribution is two-sided, so it counts as its size"},
  };
  for (const Bound& b : bounds) {
    // Written as a negated test so that a NaN is skipped along with zero and positive values. Each
    // negative setting gets its own line, so one call can add up to four warnings.
    if (!(b.value < 0.0F)) continue;
    std::fprintf(to_, "solbound: INPUT.TXT: the %s %g is negative; %s\n", b.name, double(b.value),
                 b.meaning);
    ++warnings_;
  }
}

void RunDiagnostics::differentGrid(const char* fileName, const PointArray& fileFrequencies,
                                   const PointArray& deviceFrequencies, int pointCount) {
  // Points are numbered from 1, and a count of 0 or less compares nothing. The return after the
  // first difference keeps a file on a wholly different grid from producing a line for every
  // point.
  for (int i = 1; i <= pointCount; ++i) {
    if (sameGridPoint(fileFrequencies[i], deviceFrequencies[i])) continue;
    const FrequencyText own(fileFrequencies[i]);
    const FrequencyText device(deviceFrequencies[i]);
    std::fprintf(to_,
                 "solbound: %s: point %d is at %s MHz, ME.ME's at %s MHz (more than 1 ppm apart); "
                 "the files should share one frequency grid: each point takes the readings in "
                 "file order and ME.ME's frequency\n",
                 fileName, i, own.text, device.text);
    ++warnings_;
    return;
  }
}

void RunDiagnostics::zeroLengthEdge(int point, float frequency) {
  const FrequencyText f(frequency);
  // The caller has already written and flushed the console line this message explains. It calls
  // once per edge, so a point with two such edges adds two warnings.
  std::fprintf(to_,
               "solbound: point %d (%s MHz): the console line E R R O R   IN   P O I N T S is an "
               "edge of zero length: two corners of the region coincide (a contribution of size "
               "0, or a region too small to tell its corners apart at the result value); the "
               "region is complete without it and the point's results are written as usual\n",
               point, f.text);
  ++warnings_;
}

void RunDiagnostics::undefinedResult(int point, float frequency, const PointReadings& r,
                                     int resultMode, Complex gamma, Complex resultValue) {
  // One NaN part is enough to go on. The causes below are tried in order and the first match is
  // named: if all three readings are equal, the message speaks of the open and the short. The
  // general text stands when none matches.
  if (!std::isnan(resultValue.re) && !std::isnan(resultValue.im)) return;
  const char* why = "the readings do not determine the error terms";
  if (equal(r.openReading, r.shortReading)) {
    why = "the readings of the open and the short are equal";
  } else if (equal(r.loadReading, r.shortReading)) {
    why = "the readings of the load and the short are equal";
  } else if (equal(r.openReading, r.loadReading)) {
    why = "the readings of the open and the load are equal";
  } else if (resultMode == 1 && gamma.re == 1.0F && gamma.im == 0.0F) {
    why = "the corrected reflection is 1, where the impedance is infinite";
  }
  const FrequencyText f(frequency);
  std::fprintf(to_,
               "solbound: point %d (%s MHz): the corrected value is not a number: %s; the "
               "point's results are written as NaN\n",
               point, f.text, why);
  ++warnings_;
}

void RunDiagnostics::noEnclosure(int point, float frequency, EnclosureFailure failure) {
  // Called for every point, so the usual case returns here. For the others the caller skips its
  // overflow check, which makes this line the only explanation of their NaN bounds.
  if (failure == EnclosureFailure::kNone) return;
  const FrequencyText f(frequency);
  std::fprintf(to_,
               "solbound: point %d (%s MHz): no rigorous bounds: %s; the point's bounds are "
               "written as NaN\n",
               point, f.text, describe(failure));
  ++warnings_;
}

void RunDiagnostics::firstOrderExcess(int point, float frequency, float excess) {
  // The negated comparison also returns for a NaN excess, and for one exactly at the threshold.
  // The excess is a share of the region's size, so 0.25 is printed as 25 %.
  if (!(excess > kFirstOrderWarningShare)) return;
  const FrequencyText f(frequency);
  std::fprintf(to_,
               "solbound: point %d (%s MHz): the exact model lies %.0f %% of the region's size "
               "beyond the first-order region; its bounds may not hold there\n",
               point, f.text, 100.0 * double(excess));
  ++warnings_;
}

void RunDiagnostics::sharedFileNames(const PointArray& frequencies, int pointCount) {
  const int n = std::max(pointCount, 0);  // a negative count reads no point
  // The points sorted by integer part, and by number within it: each shared name is a run of
  // neighbours (std::sort allocates nothing; the keys are distinct, so the order is fixed).
  struct Key {
    std::int32_t whole;
    int point;
    bool operator<(const Key& other) const {
      return whole != other.whole ? whole < other.whole : point < other.point;
    }
  };
  // pointCount must not exceed kMaxFrequencyPoints, the size of both arrays. A group has at least
  // two points, so there are at most n / 2 groups.
  Key byName[kMaxFrequencyPoints];
  int groupStarts[kMaxFrequencyPoints];  // in byName, ordered by their first point
  int groups = 0;
  for (int i = 1; i <= n; ++i) byName[i - 1] = {integerPart(frequencies[i]), i};
  std::sort(byName, byName + n);
  // A group starts where a key matches the next one but not the one before. Integer parts 150,
  // 100, 150, 100, 200 of points 1 to 5 sort to 100 (points 2, 4), 150 (points 1, 3) and 200,
  // giving starts 0 and 2. Sorting the starts by first point puts 150 ahead of 100.
  for (int k = 0; k + 1 < n; ++k) {
    if (byName[k].whole == byName[k + 1].whole &&
        (k == 0 || byName[k - 1].whole != byName[k].whole)) {
      groupStarts[groups++] = k;
    }
  }
  // One line per shared name, in the order of the name's first point.
  std::sort(groupStarts, groupStarts + groups,
            [&](int a, int b) { return byName[a].point < byName[b].point; });
  for (int g = 0; g < groups; ++g) {
    const int start = groupStarts[g];
    const PointLabel label(frequencies[byName[start].point]);
    const std::string_view name = label.text();
    std::fprintf(to_, "solbound: %.*s%s and %.*s%s were written for the frequencies",
                 static_cast<int>(name.size()), name.data(), kRegionFileSuffix,
                 static_cast<int>(name.size()), name.data(), kArcFileSuffix);
    int last = start;
    for (int k = start; k < n && byName[k].whole == byName[start].whole; ++k) {
      // The temporary lives until the end of the full expression, so its text is still valid while
      // fprintf reads it. Points are ascending within a group, so last ends at the highest one,
      // whose files are those the run keeps.
      std::fprintf(to_, " %s", FrequencyText(frequencies[byName[k].point]).text);
      last = k;
    }
    std::fprintf(to_,
                 "; only the files of %s remain (use a finer frequency unit to keep them "
                 "apart)\n",
                 FrequencyText(frequencies[byName[last].point]).text);
    ++warnings_;
  }
}

void RunDiagnostics::earlierPointFiles(const std::vector<std::string>& names) {
  if (names.empty()) return;
  constexpr std::size_t kNamesShown = 4;
  std::string shown;
  // Six names show the first four and then "..."; the message still gives the full count, and the
  // whole list is one warning.
  for (std::size_t k = 0; k < names.size() && k < kNamesShown; ++k) {
    shown += (k > 0 ? ", " : "") + names[k];
  }
  if (names.size() > kNamesShown) shown += ", ...";
  const bool one = names.size() == 1;
  std::fprintf(to_,
               "solbound: %zu per-point file%s of an earlier run %s left beside this run's (%s): "
               "no point of this run has %s; nothing was deleted\n",
               names.size(), one ? "" : "s", one ? "is" : "are", shown.c_str(),
               one ? "its frequency" : "their frequencies");
  ++warnings_;
}

InputFailure RunDiagnostics::boundsBeyondSinglePrecision(int point, float frequency,
                                                         const RunSettings& s,
                                                         PointHalfWidths halfWidths) {
  float largestHalfWidth = 0.0F;
  // Starting from 0 and taking the maximum this way passes over a NaN half-width.
  for (const float* h : halfWidths.members()) largestHalfWidth = std::max(largestHalfWidth, *h);
  struct Setting {
    const char* name;
    float value;
    float size;  // what it multiplies the sensitivities by
  };
  const Setting settings[] = {
      {"short magnitude deviation", s.shortMagnitudeDeviation, s.shortMagnitudeDeviation},
      {"load reflection radius", s.loadReflectionRadius, s.loadReflectionRadius},
      {"open magnitude deviation", s.openMagnitudeDeviation, s.openMagnitudeDeviation},
      {"short phase half-width", s.shortPhaseHalfWidthDeg, s.shortPhaseHalfWidthDeg},
      {"open phase half-width", s.openPhaseHalfWidthDeg, s.openPhaseHalfWidthDeg},
      {"resolution factor", s.resolutionFactor, largestHalfWidth},
  };
  const Setting* largest = &settings[0];
  for (const Setting& setting : settings) {
    // Sizes are compared without sign, so a large negative setting can be the one named; on a tie
    // the earlier entry stays. The resolution factor competes with the largest half-width but is
    // printed as its own value: factor 2 with a half-width of 3e30 beats a radius of 1e20 and is
    // reported as 2.
    if (std::fabs(setting.size) > std::fabs(largest->size)) largest = &setting;
  }
  const FrequencyText f(frequency);
  char message[320];
  std::snprintf(message, sizeof message,
                "INPUT.TXT: the bounds of point %d (%s MHz) overflow single precision: the "
                "settings are too large for their products with the point's sensitivities (the "
                "largest is the %s %g)",
                point, f.text, largest->name, double(largest->value));
  return InputFailure(message);
}

// Does not count itself as a warning. It must be the last line a completed run writes to this
// stream: one printed after it would be dropped by the batch in its place.
void RunDiagnostics::closeRun(int pointsEvaluated, int resultFilesWritten) const {
  std::fprintf(to_, "solbound: %d point%s evaluated, %d result file%s written, %d warning%s\n",
               pointsEvaluated, plural(pointsEvaluated), resultFilesWritten,
               plural(resultFilesWritten), warnings_, plural(warnings_));
}

}  // namespace solbound
