// solbound-import: raw Touchstone files to the reading files of solbound.

#include <iostream>
#include <string>
#include <vector>

#include "importer.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return solbound::importer::runImport(args, std::cout, std::cerr);
}
