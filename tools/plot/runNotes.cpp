/*
 * Puts into words what the charts cannot show: fields without a number and points without a
 * region. runNotes goes through the points in order and looks at the frequency, the two summary
 * lines, the region and arc file, and last the outline. listMissing names the few fields of a
 * summary line one by one, while countMissing only counts the many fields of a region or arc file,
 * which fieldsOf gathers. Both give an empty text when nothing is missing, and then no note is
 * added.
 */
#include "plot/runNotes.hpp"

#include <map>

#include "plot/fieldNames.hpp"

namespace solbound::plot {
namespace {

/// "the real part (NaN) and the lower bound of the real part (NaN)".
std::string listMissing(const SummaryLine& line, const std::array<std::string, 6>& names) {
  std::vector<std::string> items;
  // Values and names are paired by index, so `names` must be the list that belongs to the file the
  // line came from.
  for (std::size_t k = 0; k < line.values.size(); ++k) {
    if (!line.values[k].isNumber()) {
      items.push_back("the " + names[k] + " (" + describeMissing(line.values[k]) + ")");
    }
  }
  std::string text;
  for (std::size_t k = 0; k < items.size(); ++k) {
    // Only the last item is joined with "and": three items read "a, b and c".
    if (k > 0) text += k + 1 == items.size() ? " and " : ", ";
    text += items[k];
  }
  return text;
}

/// "12 fields hold NaN, 2 hold asterisks (value too wide for its field)" for the fields given.
std::string countMissing(const std::vector<const Field*>& fields) {
  // The map is keyed by the wording of describeMissing, so equal texts add up and the kinds come
  // out in a fixed, sorted order.
  std::map<std::string, int> counts;
  for (const Field* field : fields) {
    if (!field->isNumber()) ++counts[describeMissing(*field)];
  }
  std::string text;
  for (const auto& [what, count] : counts) {
    if (!text.empty()) text += ", ";
    text += std::to_string(count) + (count == 1 ? " field holds " : " fields hold ") + what;
  }
  return text;
}

// The pointers lead into `region`, which must stay alive and unchanged while they are used. Unused
// edge rows hold the number 0, so they do not count as missing.
std::vector<const Field*> fieldsOf(const RegionFile& region) {
  std::vector<const Field*> fields{&region.value.re, &region.value.im};
  for (const PlanePoint& vertex : region.vertices) {
    fields.push_back(&vertex.re);
    fields.push_back(&vertex.im);
  }
  for (const EdgeRow& edge : region.edges) {
    fields.push_back(&edge.firstVertex);
    fields.push_back(&edge.secondVertex);
  }
  for (const BoundPair* pair :
       {&region.real, &region.imaginary, &region.magnitude, &region.phase}) {
    fields.push_back(&pair->lower);
    fields.push_back(&pair->upper);
  }
  return fields;
}

std::vector<const Field*> fieldsOf(const ArcTable& arcs) {
  std::vector<const Field*> fields;
  for (const ArcRow& arc : arcs) {
    for (const Field* field : {&arc.startVertex, &arc.endVertex, &arc.centreRe, &arc.centreIm,
                               &arc.radius, &arc.startAngle, &arc.endAngle}) {
      fields.push_back(field);
    }
  }
  return fields;
}

// Changes only an ASCII letter a to z, where the capital lies 32 below; other first characters
// stay as they are.
std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

}  // namespace

// `index` must be below the number of points, as it is not checked. The number shown counts from
// 1.
std::string pointTitle(const FinishedRun& run, std::size_t index) {
  return "point " + std::to_string(index + 1) + " (frequency " + run.points[index].frequencyText +
         ")";
}

// `outlines` is read with the index of the point, so it must be in the same order and at least as
// long as run.points.
std::vector<std::string> runNotes(const FinishedRun& run,
                                  const std::vector<RegionOutline>& outlines) {
  std::vector<std::string> notes;
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    const RunPoint& point = run.points[i];
    const std::string title = capitalised(pointTitle(run, i));
    if (!point.rectangular.frequency.isNumber()) {
      const std::string what = describeMissing(point.rectangular.frequency);
      // point.frequency tells the two cases apart: it is set when ME.ME supplied the value, and
      // empty when no source had one.
      notes.push_back(point.frequency
                          ? title + ": the frequency field of the summary files holds " + what +
                                "; the frequency is taken from ME.ME."
                          : title + ": the frequency field holds " + what +
                                "; the point is left out of the charts over frequency.");
    }
    if (const std::string missing = listMissing(point.rectangular, kRectangularFieldNames);
        !missing.empty()) {
      notes.push_back(title + ": RTEVO.TXT has no number for " + missing + ".");
    }
    if (const std::string missing = listMissing(point.polar, kPolarFieldNames); !missing.empty()) {
      notes.push_back(title + ": PTEVO.TXT has no number for " + missing + ".");
    }
    if (!point.files) {
      // The sentence gets its full stop here, so the reason must come without one; the same holds
      // for undefinedReason below.
      notes.push_back(title + ": no region is drawn: " + point.filesAbsentReason + ".");
      // The checks below read point.files, which is empty here, so the rest must be skipped.
      continue;
    }
    if (const std::string missing = countMissing(fieldsOf(point.files->region)); !missing.empty()) {
      notes.push_back(title + ": in " + point.files->regionName + " " + missing + ".");
    }
    if (const std::string missing = countMissing(fieldsOf(point.files->arcs)); !missing.empty()) {
      notes.push_back(title + ": in " + point.files->arcName + " " + missing + ".");
    }
    if (!outlines[i].defined()) {
      notes.push_back(title + ": the region is undefined: " + outlines[i].undefinedReason + ".");
    }
  }
  return notes;
}

}  // namespace solbound::plot
