#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx418::cli {

// A port as a user names it on the command line: "COM3", "com3" or "3", or
// the path of the device itself (/dev/ttyUSB0, /dev/serial/by-id/...), which
// stands for the COM number that device has. Nothing when the text names no
// port, or a device that is no COM port.
std::optional<int> ParsePortName(std::string_view text);

// "COM3" for port 3.
std::string PortName(int port);

// A file name pattern with "%p" for the port's name and "%%" for a percent
// sign, e.g. "radio-%p.pgm" gives "radio-COM3.pgm". Other characters, and a
// "%" before anything else, stay as they are.
std::string ExpandPortPattern(std::string_view pattern, int port);

// True when the pattern holds "%p", so that every port gets a file of its own.
bool HasPortPlaceholder(std::string_view pattern);

} // namespace qx418::cli
