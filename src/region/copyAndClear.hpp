#pragma once
#include "common/regionPolygon.hpp"

namespace solbound {

/// Hands the working polygon to the next region step: copies entries 1..count of `work` into
/// `input` and sets them to 0 + 0j in `work`. Entries after count stay as they are in both.
inline void copyAndClear(int count, RegionPolygon& work, RegionPolygon& input) {
  for (int j = 1; j <= count; ++j) {
    input[j] = work[j];
    work[j] = Complex{};
  }
}

}  // namespace solbound
