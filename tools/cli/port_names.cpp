/*
 * Converts between the ways a user names a port and COM numbers 1 to 255, and expands "%p" in file
 * name patterns so each port gets its own file. Text holding a slash or backslash is looked up as
 * a device path; anything else is a number with an optional "COM" prefix.
 */
#include "port_names.h"

#include "platform/port_devices.h"

#include <charconv>

namespace qx418::cli {

namespace {

constexpr int kFirstPort = 1;
constexpr int kLastPort = 255;

std::optional<int> ParseNumber(std::string_view digits) {
    int n = 0;
    // "0", "256", "3a" and "" give nothing; "255" gives 255.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
        n < kFirstPort || n > kLastPort)
        return std::nullopt;
    return n;
}

} // namespace

std::optional<int> ParsePortName(std::string_view text) {
    if (text.find_first_of("/\\") != std::string_view::npos)
        return PortNumberOfDevice(std::string(text));
    // The prefix is dropped only when something follows it, so "COM" alone reaches ParseNumber as
    // "COM" and fails, while "com7" becomes "7".
    if (text.size() > 3 && (text[0] == 'C' || text[0] == 'c') &&
        (text[1] == 'O' || text[1] == 'o') && (text[2] == 'M' || text[2] == 'm'))
        text.remove_prefix(3);
    return ParseNumber(text);
}

std::string PortName(int port) {
    return "COM" + std::to_string(port);
}

std::string ExpandPortPattern(std::string_view pattern, int port) {
    std::string name;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // For example, "r%%p-%p" with port 3 gives "r%p-COM3"; "%x" and a trailing "%" are copied
        // unchanged.
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == 'p' || pattern[i + 1] == '%')) {
            name += pattern[i + 1] == 'p' ? PortName(port) : "%";
            ++i;
        } else {
            name += pattern[i];
        }
    }
    return name;
}

bool HasPortPlaceholder(std::string_view pattern) {
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] == '%') {
            if (pattern[i + 1] == 'p')
                return true;
            // Without this skip, "%%p" would count as holding a placeholder even though it expands
            // to the literal "%p".
            ++i; // "%%" is a percent sign: its second "%" begins nothing
        }
    }
    return false;
}

} // namespace qx418::cli
