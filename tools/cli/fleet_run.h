#pragma once

#include "cli.h"
#include "fleet_options.h"
#include "link/direction.h"
#include "radio/memory_image.h"

#include <string>

namespace qx418::cli {

// Runs one transfer on every port of `options` at once, each port with its
// own line of progress, and ends with the summary table; with --station each
// port goes on writing radio after radio until Ctrl+C. A write sends `image`;
// a read starts from it and saves each radio's image to the file that
// `pattern` names for its port. Returns the exit status: 0 only when every
// radio succeeded.
int RunFleet(Context& context, const FleetOptions& options, Direction direction,
             const MemoryImage::Bytes& image, const std::string& pattern);

} // namespace qx418::cli
