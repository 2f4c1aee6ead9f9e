#pragma once
// The names of a point's region and arc files come from the integer part of its frequency,
// truncated toward zero: 50.00 gives "50R.TXT" and "50A.TXT", -5.50 gives "-5R.TXT".

#include <string>
#include <vector>

#include "plot/fixedField.hpp"

namespace solbound::plot {

/// The labels under which a point's files may stand, most likely first, from the frequency
/// field of its summary line. The summary shows the frequency rounded to two decimals while
/// the names truncate it, so a field of whole units (50.00) may come from a frequency just
/// below (49.997, files "49R.TXT"); the label one unit toward zero is then the second choice.
/// Empty when the field holds no number.
std::vector<std::string> pointFileLabels(const Field& frequency);

}  // namespace solbound::plot
