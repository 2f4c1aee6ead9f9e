#pragma once
// Number texts of the report: fixed decimals, a decimal point whatever the locale, no "-0".

#include <string>

namespace solbound::plot {

/// `value` rounded to `decimals` decimals; a result that reads as zero carries no sign.
/// A value that is not finite gives "NaN", "Inf" or "-Inf".
std::string formatFixed(double value, int decimals);

/// A pixel coordinate or length: two decimals.
std::string px(double value);

}  // namespace solbound::plot
