#pragma once

#include "cli.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace qx418::cli {

// The options by which one command drives several programming cables:
// `--port P` (repeatable) names the ports, in place of setting.ini's port and
// its search; `--station` keeps writing radio after radio; `--log FILE`
// appends a line per radio to a CSV file.
struct FleetOptions {
    std::vector<int> ports; // COM numbers in the order given, each once
    bool station = false;
    std::optional<std::filesystem::path> log;
    // Read every written radio back, read every radio twice (off with
    // --no-verify).
    bool verify = true;

    bool Active() const { return !ports.empty(); }
};

// Takes the fleet options out of `args` ("--port P" or "--port=P", likewise
// "--log"); the other arguments are left in `rest` in their order. False after
// a usage message (a port given twice, a name that is no port, --station or
// --log without a port).
bool TakeFleetOptions(const Context& context, const Arguments& args, FleetOptions& options,
                      Arguments& rest);

} // namespace qx418::cli
