#include "port_names.h"

#include "link/serial_port.h"

#include <charconv>
#include <sys/stat.h>

namespace qx418::cli {

namespace {

constexpr int kFirstPort = 1;
constexpr int kLastPort = 255;

std::optional<int> ParseNumber(std::string_view digits) {
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
        n < kFirstPort || n > kLastPort)
        return std::nullopt;
    return n;
}

// True when both paths reach the same file, also through links. Two names of
// one terminal device may be different nodes (a /dev/serial/by-id link, a
// node in another folder): they are the same device when they stand for the
// same device number.
bool SameFile(const struct stat& a, const std::string& other) {
    struct stat b {};
    if (::stat(other.c_str(), &b) != 0)
        return false;
    if (S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode))
        return a.st_rdev == b.st_rdev;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The COM number whose device is `device`.
std::optional<int> PortOfDevice(const std::string& device) {
    struct stat wanted {};
    if (::stat(device.c_str(), &wanted) != 0)
        return std::nullopt;
    for (int n = kFirstPort; n <= kLastPort; ++n) {
        const std::optional<std::string> path = SerialPort::DevicePath(n);
        if (!path)
            break; // the devices are counted without gaps
        if (SameFile(wanted, *path))
            return n;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> ParsePortName(std::string_view text) {
    if (text.find('/') != std::string_view::npos)
        return PortOfDevice(std::string(text));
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
            ++i; // "%%" is a percent sign: its second "%" begins nothing
        }
    }
    return false;
}

} // namespace qx418::cli
