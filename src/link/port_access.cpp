/*
 * Tells what can be known about COM n and the user's access to it. ProbePort learns the open error
 * by opening and closing the port through a LinkPort. DescribePort adds the device path, the USB
 * adapter's name, the group that may open the device and whether anything at all stands at its
 * path. UsbAdapterName walks the kernel's sysfs tree upward from the tty to the USB device, and
 * DeviceAccessGroup reads the device's mode and owning group. The text functions turn a PortAccess
 * into lines in the active language.
 */
#include "link/port_access.h"

#include "link/serial_port.h"
#include "text/language_table.h"
#include "text/text_format.h"

#include <fstream>
#include <grp.h>
#include <sys/stat.h>

namespace qx418 {

namespace fs = std::filesystem;

namespace {

// The probe only opens and closes; no data is sent at this rate.
constexpr int kProbeBaud = 9600;

// One line of a sysfs attribute file, without its line break.
std::string ReadAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    // A missing or unreadable file gives an empty text.
    return std::string(TrimBlanks(line));
}

} // namespace

PortAccess ProbePort(LinkPort& port, int n) {
    if (port.Open(n, kProbeBaud)) {
        port.Close();
        // Closed again at once; the result carries error None.
        return DescribePort(n, PortOpenError::None);
    }
    return DescribePort(n, port.LastOpenError());
}

PortAccess DescribePort(int n, PortOpenError error) {
    PortAccess access;
    access.number = n;
    access.error = error;
    // When DevicePath gives nothing, only number and error are filled in.
    access.device = SerialPort::DevicePath(n);
    if (access.device) {
        access.adapter = UsbAdapterName(*access.device);
        if (error == PortOpenError::PermissionDenied)
            access.group = DeviceAccessGroup(*access.device);
        std::error_code ec;
        access.neverThere =
            error == PortOpenError::Missing && !fs::exists(fs::symlink_status(*access.device, ec));
    }
    return access;
}

std::string DeviceAccessGroup(const std::string& device) {
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0)
        return {};
    // Joining a group that may only read the device would not help.
    if ((st.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        return {};
    const group* g = ::getgrgid(st.st_gid);
    // A gid with no entry in the group database gives an empty text.
    return g != nullptr && g->gr_name != nullptr ? g->gr_name : std::string();
}

std::string UsbAdapterName(const std::string& device, const fs::path& sysRoot) {
    std::error_code ec;
    // A link such as /dev/serial/by-id/... names the device it points to.
    fs::path real = fs::canonical(device, ec);
    if (ec)
        real = device;
    // The device link leads into the kernel's device tree; when it is absent, the kernel lists no
    // such tty and the text is empty.
    fs::path dir = fs::canonical(sysRoot / "class" / "tty" / real.filename() / "device", ec);
    if (ec)
        return {};
    // The tty hangs below the adapter's interface; the USB device that holds
    // the ids is the nearest folder above it that has them.
    const fs::path top = fs::canonical(sysRoot, ec);
    for (; !dir.empty() && dir != top && dir != dir.root_path(); dir = dir.parent_path()) {
        // Only the USB device folder has idVendor; interface folders below it are passed on
        // upward.
        if (!fs::exists(dir / "idVendor", ec))
            continue;
        std::string name = ReadAttribute(dir / "manufacturer");
        const std::string product = ReadAttribute(dir / "product");
        // For example, manufacturer "FTDI" and product "FT232R USB UART" give "FTDI FT232R USB
        // UART"; a product alone is used without a space.
        if (!product.empty())
            name += (name.empty() ? "" : " ") + product;
        if (name.empty())
            name =
                "USB " + ReadAttribute(dir / "idVendor") + ":" + ReadAttribute(dir / "idProduct");
        return name;
    }
    // No folder with ids was found below sysRoot: the device is no USB adapter.
    return {};
}

std::string PortHeading(const PortAccess& access) {
    std::string heading = "COM" + std::to_string(access.number);
    if (access.device)
        heading += " (" + *access.device + ")";
    return heading;
}

std::string PortAccessText(const PortAccess& access, const LanguageTable& language) {
    switch (access.error) {
    case PortOpenError::None:
        return language.LookupString("IDS_PORT_OPENABLE");
    case PortOpenError::Missing:
        // A known path with something at it, such as a dangling link, is told as missing; no path
        // or nothing at the path is told as no device.
        return language.LookupString(access.device && !access.neverThere ? "IDS_PORT_MISSING"
                                                                         : "IDS_PORT_NO_DEVICE");
    case PortOpenError::Busy:
        return language.LookupString("IDS_PORT_BUSY");
    case PortOpenError::PermissionDenied:
        if (access.group.empty())
            return language.LookupString("IDS_PORT_DENIED_ADMIN");
        return FillPlaceholders(language.LookupString("IDS_PORT_DENIED_GROUP"), {access.group});
    case PortOpenError::Other:
        break;
    }
    // Reached for Other.
    return language.LookupString("IDS_PORT_OTHER");
}

std::string PortTipText(const PortAccess& access, const LanguageTable& language) {
    if (!access.device)
        return OpenFailureText(access, language);
    std::string tip = *access.device;
    if (!access.adapter.empty())
        tip += " (" + access.adapter + ")";
    // An openable port gets no second line.
    if (access.error != PortOpenError::None)
        tip += "\n" + PortAccessText(access, language);
    return tip;
}

std::string OpenFailureText(const PortAccess& access, const LanguageTable& language) {
    // The heading fills the first placeholder, the reason the second.
    return FillPlaceholders(language.LookupString("IDS_PORT_PROBLEM"),
                            {PortHeading(access), PortAccessText(access, language)});
}

} // namespace qx418
