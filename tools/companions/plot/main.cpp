// solbound-plot: the report of a finished run, as an HTML page with SVG charts.

#include <iostream>
#include <string>
#include <vector>

#include "plot/plotMain.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return solbound::plot::runPlot(arguments, std::cout, std::cerr);
}
