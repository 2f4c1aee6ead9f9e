#pragma once
// The per-point files of an earlier run that a run leaves beside its own: a run writes the
// region and arc files of its own points and deletes nothing, so a folder that held a run on
// another frequency grid keeps that run's per-point files. The run names them; the report
// reads the same list.

#include <span>
#include <string>
#include <vector>

namespace solbound {

/// The per-point files (`<label>R.TXT`, `<label>A.TXT`) in `directory` (a descriptor of the
/// folder, or AT_FDCWD) that no frequency of `frequencies` names, in the order of their labels,
/// a region file before its arc file. Empty when the folder cannot be read.
std::vector<std::string> earlierPointFiles(int directory, std::span<const float> frequencies);

}  // namespace solbound
