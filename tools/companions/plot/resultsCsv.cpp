/*
 * Writes a run as comma-separated text, a header row and then one row per point. headerRow and
 * resultsCsv list the columns separately and must be changed together; both add the decibel column
 * by result mode and the two draw columns by the run's number of draws. A field of the run's files
 * that holds no number becomes "NaN", while a computed quantity that does not exist leaves its
 * field empty, so every row keeps the same columns.
 */
#include "plot/resultsCsv.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "plot/svgDrawing.hpp"

namespace solbound::plot {
namespace {

constexpr int kHertzDigits = 6;  // decimals of a MHz value that make whole Hz

std::string numberText(const Field& field) {
  // Passes on the file's own digits instead of formatting the value again, so nothing is lost or
  // added.
  return field.isNumber() ? field.text : "NaN";
}

std::string degreesText(const Field& radians, Rounding rounding) {
  return radians.isNumber() ? phaseDegreesText(radians.value, rounding) : "NaN";
}

/// A computed quantity with seven significant digits, or an empty field when there is none.
std::string estimateText(double value) {
  if (!std::isfinite(value)) return "";
  std::array<char, 32> buffer{};
  // Six decimals after the leading digit make the seven: 0.0123456789 becomes 1.234568e-02.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, 6);
  return std::string(buffer.data(), result.ptr);
}

std::string frequencyInHertz(const RunPoint& point) {
  if (point.deviceFrequency) {
    std::array<char, 64> buffer{};
    // Fixed notation is required, because the conversion to Hz accepts only digits and a point and
    // would answer "NaN" to an exponent.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      *point.deviceFrequency, std::chars_format::fixed);
    return megahertzTextInHertz(std::string_view(buffer.data(), result.ptr));
  }
  return point.rectangular.frequency.isNumber()
             ? megahertzTextInHertz(point.rectangular.frequency.text)
             : "NaN";
}

std::string headerRow(const FinishedRun& run) {
  // Only quantities in the plane of the result carry the unit; phases are in degrees and the
  // correlation has none.
  const std::string u = run.mode == ResultMode::kImpedance ? "_ohm" : "";
  std::string row = "point,frequency_Hz,re" + u + ",im" + u + ",magnitude" + u;
  if (run.mode == ResultMode::kReflection) row += ",magnitude_dB";
  row += ",phase_deg,lower_re" + u + ",upper_re" + u + ",lower_im" + u + ",upper_im" + u +
         ",lower_magnitude" + u + ",upper_magnitude" + u + ",lower_phase_deg,upper_phase_deg,u_re" +
         u + ",u_im" + u + ",correlation,first_order_excess";
  if (run.draws.draws > 0) row += ",draws_in_region_percent,draws_in_ellipse_percent";
  return row + ",notes\n";
}

/// Appends one field, after its comma.
void addField(std::string& row, std::string_view text) {
  // The text goes in unquoted, so it must hold no comma or line break.
  row += ',';
  row += text;
}

/// The standard uncertainties of the real and imaginary part and their correlation.
void addEstimateFields(std::string& row, const RunPoint& point) {
  // Three commas stand for three empty fields, which keeps the later columns in place.
  if (!point.ellipse) return row.append(",,,"), void();
  const StatisticalEllipse& e = *point.ellipse;
  const double uRe = std::sqrt(e.varianceReal);
  const double uIm = std::sqrt(e.varianceImaginary);
  addField(row, estimateText(uRe));
  addField(row, estimateText(uIm));
  // Variances of 4e-6 and 9e-6 give uncertainties of 0.002 and 0.003; a covariance of 3e-6 then
  // gives 0.5. When either uncertainty is zero or NaN there is no correlation, and the field stays
  // empty.
  addField(row, uRe > 0 && uIm > 0 ? estimateText(e.covariance / (uRe * uIm)) : "");
}

void addDrawFields(std::string& row, const RunPoint& point) {
  if (!point.drawCheck || point.drawCheck->draws == 0) return row.append(",,"), void();
  const double n = static_cast<double>(point.drawCheck->draws);
  for (const std::uint64_t inside :
       {point.drawCheck->insideRegion, point.drawCheck->insideEllipse}) {
    addField(row, formatFixed(100.0 * static_cast<double>(inside) / n, 3));
  }
}

}  // namespace

// Moves the decimal point six places within the text, avoiding the rounding of a multiplication:
// "1234.5678901" becomes "1234567890.1", and "0.3" becomes "300000".
std::string megahertzTextInHertz(std::string_view megahertz) {
  const bool negative = megahertz.starts_with('-');
  if (negative) megahertz.remove_prefix(1);
  const std::size_t point = megahertz.find('.');
  std::string whole(megahertz.substr(0, point));
  std::string fraction(point == std::string_view::npos ? "" : megahertz.substr(point + 1));
  const auto digits = [](const std::string& t) {
    return t.find_first_not_of("0123456789") == std::string::npos;
  };
  // One side of the point may be empty, as in "5." or ".5", but not both. An exponent, a plus sign
  // or a second point gives "NaN".
  if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction)) return "NaN";
  const std::size_t moved = std::min<std::size_t>(fraction.size(), kHertzDigits);
  // Zeros fill up a fraction shorter than six digits; digits beyond the sixth stay behind as parts
  // of a hertz.
  whole += fraction.substr(0, moved) + std::string(kHertzDigits - moved, '0');
  fraction.erase(0, moved);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const std::size_t first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? "0" : whole.substr(first);
  // The sign is dropped for zero, so "-0.0" gives "0".
  std::string text = negative && (whole != "0" || !fraction.empty()) ? "-" : "";
  text += whole;
  if (!fraction.empty()) text.append(".").append(fraction);
  return text;
}

std::string resultsCsv(const FinishedRun& run, const RunNotes& notes) {
  std::string csv = headerRow(run);
  for (std::size_t i = 0; i < run.points.size(); ++i) {
    const RunPoint& p = run.points[i];
    const auto& r = p.rectangular.values;
    const auto& q = p.polar.values;
    csv += std::to_string(i + 1);
    for (const std::string& field :
         {frequencyInHertz(p), numberText(r[0]), numberText(r[3]), numberText(q[0])}) {
      addField(csv, field);
    }
    if (run.mode == ResultMode::kReflection) {
      // A magnitude of 0.5 gives -6.020600.
      addField(csv, q[0].isNumber() ? formatFixed(20.0 * std::log10(q[0].value), 6) : "NaN");
    }
    addField(csv, degreesText(q[3], Rounding::kNearest));
    for (const std::size_t k : {1U, 2U, 4U, 5U}) addField(csv, numberText(r[k]));
    for (const std::size_t k : {1U, 2U}) addField(csv, numberText(q[k]));
    // The lower bound is rounded down and the upper one up, so the printed range does not become
    // narrower than the computed one.
    addField(csv, degreesText(q[4], Rounding::kDown));
    addField(csv, degreesText(q[5], Rounding::kUp));
    addEstimateFields(csv, p);
    addField(csv, p.firstOrderExcess ? estimateText(*p.firstOrderExcess) : "");
    if (run.draws.draws > 0) addDrawFields(csv, p);
    std::string labels;
    for (const std::string& label : notes.labelsOf(i)) {
      // Joined by semicolons, so that several labels stay within one column.
      if (!labels.empty()) labels += "; ";
      labels += label;
    }
    addField(csv, labels);
    csv += '\n';
  }
  return csv;
}

}  // namespace solbound::plot
