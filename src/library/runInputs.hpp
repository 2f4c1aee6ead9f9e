#pragma once
// The inputs of a run folder, read by the program's own readers and given in
// the library's public types: what the Python module and the report evaluate a run from.

#include <vector>

#include "common/runSettings.hpp"
#include "files/runFolder.hpp"
#include "solbound/solbound.hpp"

namespace solbound {

struct PublicRunInputs {
  RunSettings runSettings;  // as INPUT.TXT holds them
  api::EvaluationSettings settings;
  std::vector<float> frequencies;  // MHz, of ME.ME
  std::vector<api::Readings> readings;
  std::vector<api::DisplayedReadings> displayed;  // the same, as the files hold them
  std::vector<api::ResolutionHalfWidths> halfWidths;
};

/// Reads INPUT.TXT, SH.SC, OP.OC, LD.LD and ME.ME and the display resolutions as a run does,
/// writing nothing. Raises InputFailure where the run would, and
/// InputFailure for a result mode other than 0 or 1 (where the run ends silently).
PublicRunInputs readPublicRunInputs(const RunFolder& folder);

}  // namespace solbound
