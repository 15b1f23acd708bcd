/*
 * Pulls the fleet options out of a command's arguments in one pass and leaves every other argument
 * for the command, in its order. OptionValue accepts both the separate and the "=" spelling of an
 * option that takes a value. When it uses the next argument as that value, it moves the shared
 * index past it, so the loop in TakeFleetOptions never treats a value as an argument of its own.
 * After the pass, --station and --log are refused unless at least one port was given.
 */
#include "fleet_options.h"

#include "platform/utf8_path.h"
#include "port_names.h"

#include <algorithm>

namespace qx418::cli {

namespace {

// The value of an option given as "--name VALUE" or "--name=VALUE" at args[i]
// (moving i past it), or nothing when args[i] is not that option. `missing`
// is set when the option stands last without its value.
std::optional<std::string> OptionValue(const Arguments& args, std::size_t& i, std::string_view name,
                                       bool& missing) {
    const std::string& arg = args[i];
    if (arg == name) {
        if (i + 1 >= args.size()) {
            missing = true;
            return std::nullopt;
        }
        // The pre-increment moves the caller's index onto the value, so the loop's own ++i then
        // steps past it.
        return args[++i];
    }
    // The '=' check right after the prefix keeps "--portx=1" from matching "--port"; "--log="
    // yields an empty value, which the empty check below rejects.
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=')
        return arg.substr(name.size() + 1);
    return std::nullopt;
}

} // namespace

bool TakeFleetOptions(const Context& context, const Arguments& args, FleetOptions& options,
                      Arguments& rest) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Reset for each argument; OptionValue sets it only when args[i] equals the option name
        // and stands last, so it matters only when neither option matched.
        bool missing = false;
        if (auto port = OptionValue(args, i, "--port", missing)) {
            const std::optional<int> n = ParsePortName(*port);
            if (!n) {
                context.Usage("\"" + *port +
                              "\" is not a port: name it COM1 to COM255, or give the path of "
                              "its device");
                return false;
            }
            // Ports are compared by their parsed number, not their spelling, so two spellings of
            // one port are caught as a duplicate.
            if (std::find(options.ports.begin(), options.ports.end(), *n) != options.ports.end()) {
                context.Usage(PortName(*n) + " is given twice");
                return false;
            }
            options.ports.push_back(*n);
        } else if (auto log = OptionValue(args, i, "--log", missing)) {
            if (log->empty()) {
                context.Usage("--log needs a file name");
                return false;
            }
            // A later --log replaces an earlier one; only ports accumulate.
            options.log = PathFromUtf8(*log);
        } else if (missing) {
            context.Usage(args[i] + " needs a value");
            return false;
        } else if (args[i] == "--station") {
            options.station = true;
        } else {
            rest.push_back(args[i]);
        }
    }
    if ((options.station || options.log) && options.ports.empty()) {
        context.Usage(std::string(options.station ? "--station" : "--log") +
                      " needs the ports to work on: --port COM1 --port COM2 ...");
        return false;
    }
    return true;
}

} // namespace qx418::cli
