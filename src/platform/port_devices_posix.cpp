#include "platform/port_devices_posix.h"

#include "platform/port_devices.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <grp.h>
#include <string_view>
#include <sys/stat.h>

namespace qx418 {

namespace fs = std::filesystem;

namespace {

constexpr int kLastPort = 255; // COM numbers run 1..255

// Devices that may be a programming cable, in the order the ports are counted.
constexpr const char* kDeviceGroups[] = {"ttyUSB", "ttyACM", "ttyXRUSB",
                                         "ttyAMA", "rfcomm", "ttyS"};

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const char* PortDir() {
    const char* dir = std::getenv("QX418_PORT_DIR");
    return dir != nullptr && *dir != '\0' ? dir : nullptr;
}

// One line of a sysfs attribute file, without its line break and the blanks
// around it.
std::string ReadAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!line.empty() && blank(line.back()))
        line.pop_back();
    const auto first = std::find_if_not(line.begin(), line.end(), blank);
    return std::string(first, line.end());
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

} // namespace

std::vector<std::string> CandidateDevices(const fs::path& dir) {
    std::vector<std::string> devices;
    for (const char* prefix : kDeviceGroups) {
        std::vector<std::pair<long, std::string>> group;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            std::string name = entry.path().filename().string();
            std::string_view rest(name);
            if (!rest.starts_with(prefix)) {
                continue;
            }
            rest.remove_prefix(std::string_view(prefix).size());
            if (!AllDigits(rest)) {
                continue;
            }
            group.emplace_back(std::strtol(std::string(rest).c_str(), nullptr, 10),
                               entry.path().string());
        }
        std::sort(group.begin(), group.end());
        for (auto& [number, path] : group) {
            devices.push_back(std::move(path));
        }
    }
    return devices;
}

std::optional<std::string> PortDevicePath(int n) {
    if (n < 1) {
        return std::nullopt;
    }
    if (const char* dir = PortDir()) {
        return (fs::path(dir) / ("com" + std::to_string(n))).string();
    }
    std::vector<std::string> devices = CandidateDevices("/dev");
    if (static_cast<std::size_t>(n) > devices.size()) {
        return std::nullopt;
    }
    return devices[n - 1];
}

std::vector<int> PortDeviceNumbers() {
    std::vector<int> numbers;
    const char* dir = PortDir();
    if (dir == nullptr) {
        const auto count = static_cast<int>(CandidateDevices("/dev").size());
        for (int n = 1; n <= std::min(count, kLastPort); ++n) {
            numbers.push_back(n);
        }
        return numbers;
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("com") || name.size() < 4 || name.size() > 6 ||
            !AllDigits(std::string_view(name).substr(3))) {
            continue;
        }
        const int n = std::atoi(name.c_str() + 3);
        if (n >= 1 && n <= kLastPort && name == "com" + std::to_string(n)) {
            numbers.push_back(n);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::optional<int> PortNumberOfDevice(const std::string& device) {
    struct stat wanted {};
    if (::stat(device.c_str(), &wanted) != 0)
        return std::nullopt;
    for (int n = 1; n <= kLastPort; ++n) {
        const std::optional<std::string> path = PortDevicePath(n);
        if (!path)
            break; // the devices are counted without gaps
        if (SameFile(wanted, *path))
            return n;
    }
    return std::nullopt;
}

std::string UsbAdapterName(const std::string& device, const fs::path& sysRoot) {
    std::error_code ec;
    // A link such as /dev/serial/by-id/... names the device it points to.
    fs::path real = fs::canonical(device, ec);
    if (ec)
        real = device;
    fs::path dir = fs::canonical(sysRoot / "class" / "tty" / real.filename() / "device", ec);
    if (ec)
        return {};
    // The tty hangs below the adapter's interface; the USB device that holds
    // the ids is the nearest folder above it that has them.
    const fs::path top = fs::canonical(sysRoot, ec);
    for (; !dir.empty() && dir != top && dir != dir.root_path(); dir = dir.parent_path()) {
        if (!fs::exists(dir / "idVendor", ec))
            continue;
        std::string name = ReadAttribute(dir / "manufacturer");
        const std::string product = ReadAttribute(dir / "product");
        if (!product.empty())
            name += (name.empty() ? "" : " ") + product;
        if (name.empty())
            name =
                "USB " + ReadAttribute(dir / "idVendor") + ":" + ReadAttribute(dir / "idProduct");
        return name;
    }
    return {};
}

std::string PortAdapterName(const std::string& device) {
    return UsbAdapterName(device, "/sys");
}

std::string DeviceAccessGroup(const std::string& device) {
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0)
        return {};
    // Joining a group that may only read the device would not help.
    if ((st.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        return {};
    const group* g = ::getgrgid(st.st_gid);
    return g != nullptr && g->gr_name != nullptr ? g->gr_name : std::string();
}

bool DeviceNeverThere(const std::string& device) {
    std::error_code ec;
    return !fs::exists(fs::symlink_status(device, ec));
}

} // namespace qx418
