/*
 * Turns a finished run into notes grouped by kind of finding. collectRunNotes tests the points in
 * rising order and files each index under its kind, then adds the run-wide findings as text.
 * RunNotes reads this back in two ways: sentences() gives the notes with their point lists,
 * labelsOf() gives the short labels of one point. Both walk the same table of texts, so its row
 * order sets the order of the output. The rising order of the indices matters, since the range
 * building and the binary search rely on it.
 */
#include "plot/runNotes.hpp"

#include <algorithm>

#include "plot/svgDrawing.hpp"
#include "solbound/displayResolution.hpp"
#include "solbound/solbound.hpp"

namespace solbound::plot {
namespace {

struct NoteKindText {
  NoteKind kind;
  // Empty for the two run-wide kinds, which are stored as details and so never reach labelsOf.
  const char* label;     // for the table and results.csv
  // Written without a final full stop: sentences() appends a colon, the points or detail, and the
  // stop.
  const char* sentence;  // for the notes, followed by the points
};

// One row per kind, in the order of NoteKind.
constexpr NoteKindText kNoteKinds[] = {
    {NoteKind::kFrequencyFromDevice, "frequency from ME.ME",
     "The frequency field of the summary files holds asterisks (10 GHz or more does not fit its "
     "F7.2 column); the frequency is taken from ME.ME's text"},
    {NoteKind::kFrequencyMissing, "no frequency",
     "The frequency field holds no number and ME.ME does not give it; left out of the charts "
     "over frequency"},
    {NoteKind::kSummaryFieldMissing, "summary field missing",
     "RTEVO.TXT or PTEVO.TXT has no number for a value or bound (the table shows which); left "
     "out of the charts there"},
    {NoteKind::kFileNamesUnknown, "no region files",
     "No region is drawn: without a frequency the names of the region and arc file are unknown"},
    {NoteKind::kFileNamesShared, "region files replaced",
     "No region is drawn: a later point whose frequency has the same integer part replaced the "
     "region and arc file"},
    {NoteKind::kRegionFileFieldMissing, "region file field missing",
     "A field of the region or arc file holds no number (NaN, Inf or asterisks)"},
    {NoteKind::kRegionUndefined, "region undefined",
     "The region is undefined (a corner or the radius is not a number): the chart says why"},
    {NoteKind::kFilesDepart, "files depart",
     "The boundary in the region and arc files departs from the region of the corners and "
     "radius by more than 1/1000 of its size; the point's chart shows both and by how much"},
    {NoteKind::kFirstOrderExcess, "first-order excess",
     "The exact error model at the corners of the region lies beyond the first-order region by "
     "more than a tenth of its size (the table gives each share); the bounds may not hold "
     "there"},
    {NoteKind::kDrawOutside, "draw outside the region",
     "A draw of the exact error model fell outside the worst-case region (the table gives the "
     "shares)"},
    {NoteKind::kOffGrid, "standard off the grid",
     "The frequency of a standard's reading file differs from ME.ME's by more than 1 ppm (the "
     "files should share one grid: each point takes the readings in file order and ME.ME's "
     "frequency)"},
    {NoteKind::kEarlierPointFiles, "",
     "The folder also holds per-point files that no frequency of this run names, left by an "
     "earlier run on another grid and not part of this report"},
    {NoteKind::kFactorFinerThanDecimals, "",
     "The display-resolution bounds do not cover the readings' rounding"},
};
// Catches a kind added without its row, or the reverse; it compares counts, not the order of the
// rows.
static_assert(std::size(kNoteKinds) == static_cast<std::size_t>(NoteKind::kCount));
// The sentence spells the share out in words, so a changed constant stops the build until the text
// is changed with it.
static_assert(api::kFirstOrderWarningShare == 0.10F, "the first-order note says \"a tenth\"");

bool anyMissing(const SummaryLine& line) {
  return !std::all_of(line.values.begin(), line.values.end(),
                      [](const Field& f) { return f.isNumber(); });
}

// Collects pointers to the fields of the region and arc files and tests them in one pass. The
// pointers refer into `files`, so nothing is copied. A field added to these structures has to be
// listed here to be checked.
bool anyMissing(const PointFiles& files) {
  const RegionFile& r = files.region;
  std::vector<const Field*> fields{&r.value.re, &r.value.im};
  for (const PlanePoint& v : r.vertices) fields.insert(fields.end(), {&v.re, &v.im});
  for (const EdgeRow& e : r.edges) fields.insert(fields.end(), {&e.firstVertex, &e.secondVertex});
  for (const BoundPair* pair : {&r.real, &r.imaginary, &r.magnitude, &r.phase}) {
    fields.insert(fields.end(), {&pair->lower, &pair->upper});
  }
  for (const ArcRow& a : files.arcs) {
    fields.insert(fields.end(), {&a.startVertex, &a.endVertex, &a.centreRe, &a.centreIm, &a.radius,
                                 &a.startAngle, &a.endAngle});
  }
  return !std::all_of(fields.begin(), fields.end(), [](const Field* f) { return f->isNumber(); });
}

/// "12R.TXT, 12A.TXT and 3 more" for a list of file names: the first few, then how many more.
std::string namedCompactly(const std::vector<std::string>& names) {
  constexpr std::size_t kNamed = 6;
  std::string text;
  for (std::size_t k = 0; k < names.size() && k < kNamed; ++k) {
    // With six names or fewer the last is joined by "and". With more, this condition is not met
    // among the first six, so commas run through and the "and" comes with the count: eight names
    // end in "and 2 more".
    if (k > 0) text += k + 1 == names.size() ? " and " : ", ";
    text += names[k];
  }
  if (names.size() > kNamed) text += " and " + std::to_string(names.size() - kNamed) + " more";
  return text;
}

/// What the resolution factor leaves uncovered, or nothing.
std::string factorFinding(const FinishedRun& run) {
  const std::optional<int>& decimals = run.inputFindings.fewestDecimals;
  // An empty string stands for no finding: sentences() and empty() both pass over an empty detail.
  if (!decimals) return "";
  const float needed = api::halfUnitOfLastDecimal(*decimals);
  const float factor = run.settings.resolutionFactor;
  // A factor equal to half a unit is enough and gives no note.
  if (!(factor < needed)) return "";
  return "the resolution factor " + formatSignificant(factor, 6) + " of INPUT.TXT is less than " +
         formatSignificant(needed, 6) + ", half a unit of the last of the " +
         std::to_string(*decimals) + " mantissa decimals the readings show; raise it to " +
         formatSignificant(needed, 6);
}

}  // namespace

// Finds each run of consecutive indices, shifts it to numbers from 1, and joins the items with
// commas and a final "and". Indices 2, 3, 4, 5, 6, 8 and 11 become "points 3–7, 9 and 12". The
// input must be increasing, since a run is recognised by each index being one more than the last.
std::string compactPointList(const std::vector<std::size_t>& indices) {
  std::vector<std::string> items;
  for (std::size_t k = 0; k < indices.size();) {
    std::size_t last = k;
    while (last + 1 < indices.size() && indices[last + 1] == indices[last] + 1) ++last;
    const std::string first = std::to_string(indices[k] + 1);
    // A range needs three members. For a pair such as 0 and 1 the first is listed alone and the
    // next pass lists the second, giving "points 1 and 2".
    if (last >= k + 2) {
      items.push_back(first + "\u2013" + std::to_string(indices[last] + 1));
      k = last + 1;
    } else {
      items.push_back(first);
      ++k;
    }
  }
  // Chosen by the number of indices, not of items: a single range such as 1–4 is one item but
  // still "points".
  std::string text = indices.size() == 1 ? "point " : "points ";
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k > 0) text += k + 1 == items.size() ? " and " : ", ";
    text += items[k];
  }
  return text;
}

std::vector<std::string> RunNotes::sentences() const {
  std::vector<std::string> out;
  for (const NoteKindText& kind : kNoteKinds) {
    const std::size_t k = static_cast<std::size_t>(kind.kind);
    // The check also keeps compactPointList from being called with no indices, which would leave a
    // bare "points ".
    if (!points_[k].empty()) {
      out.push_back(std::string(kind.sentence) + ": " + compactPointList(points_[k]) + ".");
    }
    if (!details_[k].empty()) out.push_back(std::string(kind.sentence) + ": " + details_[k] + ".");
  }
  return out;
}

std::vector<std::string> RunNotes::labelsOf(std::size_t point) const {
  std::vector<std::string> out;
  for (const NoteKindText& kind : kNoteKinds) {
    const std::vector<std::size_t>& points = points_[static_cast<std::size_t>(kind.kind)];
    // Needs the stored indices sorted; add() does not sort, so callers must add the points of a
    // kind in increasing order.
    if (std::binary_search(points.begin(), points.end(), point)) out.emplace_back(kind.label);
  }
  return out;
}

bool RunNotes::empty() const {
  return std::all_of(points_.begin(), points_.end(), [](const auto& p) { return p.empty(); }) &&
         std::all_of(details_.begin(), details_.end(), [](const auto& d) { return d.empty(); });
}

bool flaggedByFirstOrderCheck(const RunPoint& point) {
  // False where the point has no first-order result; a share exactly at the threshold is not
  // flagged.
  return point.firstOrderExcess && *point.firstOrderExcess > api::kFirstOrderWarningShare;
}

// `charts` is indexed by point, so it must hold an entry for every point of the run, in the same
// order.
RunNotes collectRunNotes(const FinishedRun& run, const std::vector<RegionChart>& charts) {
  RunNotes notes;
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    const RunPoint& p = run.points[i];
    // Appends the current index, so the rising loop keeps each kind's list sorted.
    const auto note = [&](NoteKind kind, bool found) {
      if (found) notes.add(kind, i);
    };
    note(NoteKind::kFrequencyFromDevice, p.frequencyFromDevice);
    note(NoteKind::kFrequencyMissing, !p.frequency);
    note(NoteKind::kSummaryFieldMissing, anyMissing(p.rectangular) || anyMissing(p.polar));
    // Both this kind and the next concern a point without its files; whether the frequency is
    // known decides between them, so a point gets at most one of the two.
    note(NoteKind::kFileNamesUnknown, !p.files && !p.frequency);
    note(NoteKind::kFileNamesShared, !p.files && p.frequency);
    // The test of `p.files` comes first because the dereference needs it; a point without files is
    // noted by the two kinds above instead.
    note(NoteKind::kRegionFileFieldMissing, p.files && anyMissing(*p.files));
    note(NoteKind::kRegionUndefined, p.files && !charts[i].outline.defined());
    note(NoteKind::kFilesDepart, charts[i].departs);
    note(NoteKind::kFirstOrderExcess, flaggedByFirstOrderCheck(p));
    // A single draw outside is enough: 999 inside of 1000 gives the note, 1000 of 1000 does not.
    note(NoteKind::kDrawOutside, p.drawCheck && p.drawCheck->insideRegion < p.drawCheck->draws);
    const std::vector<std::string>& offGrid = run.inputFindings.offGrid;
    // The size is tested first, as the list is empty when the device's frequencies were not
    // available.
    note(NoteKind::kOffGrid, i < offGrid.size() && !offGrid[i].empty());
  }
  // Stored even when empty, which counts as no finding.
  notes.addDetail(NoteKind::kEarlierPointFiles, namedCompactly(run.inputFindings.earlierFiles));
  notes.addDetail(NoteKind::kFactorFinerThanDecimals, factorFinding(run));
  return notes;
}

}  // namespace solbound::plot
