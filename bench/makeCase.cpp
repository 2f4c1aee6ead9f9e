// Writes a realistic case of the modelled analyser into an existing directory.
//
// Usage: solbound-bench-case DIR [POINTS [POINT_COUNT [MODE]]]
//   POINTS       points in each reading file (default 500)
//   POINT_COUNT  points INPUT.TXT asks for (default POINTS); a smaller count evaluates the
//                first points of the same files
//   MODE         result mode written to INPUT.TXT (default 0)

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "example/analyserCase.hpp"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 5) {
    std::fprintf(stderr, "usage: solbound-bench-case DIR [POINTS [POINT_COUNT [MODE]]]\n");
    return 2;
  }
  const int points = argc > 2 ? std::atoi(argv[2]) : 500;
  const int pointCount = argc > 3 ? std::atoi(argv[3]) : points;
  const int mode = argc > 4 ? std::atoi(argv[4]) : 0;
  try {
    solbound::bench::writeCase(argv[1], solbound::bench::makeCase(points, pointCount, mode));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "solbound-bench-case: %s\n", error.what());
    return 1;
  }
  return 0;
}
