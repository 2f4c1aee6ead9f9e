#pragma once
// The conversion itself: four Touchstone files in, the reading files (and INPUT.TXT) out.

#include <ostream>

#include "importOptions.hpp"

namespace solbound::importer {

/// Reads the four Touchstone files of `options`, checks their common grid and the point limit
/// (thinning with --thin), formats SH.SC, OP.OC, LD.LD, ME.ME (all with the device's
/// frequencies) and, with --template, INPUT.TXT, and only when all of that succeeded writes them
/// into the directory. Warnings go to `notes`.
/// Throws ImportError for refused input (nothing is written then) and WriteError when a file
/// cannot be written. Gives the number of points written.
std::size_t importReadings(const ImportOptions& options, std::ostream& notes);

}  // namespace solbound::importer
