#pragma once
// The modelled analyser of the bundled example (analyserModel.hpp), stretched to any number of
// points: the five input files of a realistic run, as bytes. Shared by the benchmarks' case
// generator and point benchmark and the report's browser test, so that all see the same readings.
//
// Frequencies are whole MHz, evenly spaced from 10 MHz to 4000 MHz, so that every point of a
// run of up to 3991 points has its own per-point file names.

#include <string>

namespace solbound::bench {

struct CaseFiles {
  std::string input;  // INPUT.TXT
  std::string shortReadings;
  std::string openReadings;
  std::string loadReadings;
  std::string deviceReadings;
};

/// The reading files of `points` frequency points and an INPUT.TXT that asks for `pointCount`
/// of them in result mode `resultMode`. Throws std::runtime_error for a point count the
/// frequency grid cannot give distinct names (more than 3991) or a value the layout cannot hold.
CaseFiles makeCase(int points, int pointCount, int resultMode);

/// Writes the five files into the existing directory `dir`. Throws std::runtime_error.
void writeCase(const std::string& dir, const CaseFiles& files);

}  // namespace solbound::bench
