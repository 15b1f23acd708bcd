#pragma once

#include "link/link_port.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qx418 {

class LanguageTable;
class LinkPort;

// What can be told about COM n and the user's access to it: the device that
// stands for it, the USB adapter behind that device, and when it cannot be
// opened, why.
struct PortAccess {
    int number = 0;
    std::optional<std::string> device; // nothing when no device stands for COM n
    std::string adapter;               // maker and model of a USB adapter, else empty
    PortOpenError error = PortOpenError::None;
    // For PermissionDenied: the group whose members may open the device,
    // empty when the device gives its group no access (or has no known one).
    std::string group;
    // For Missing: nothing at all stands at the device's path (not even a
    // link to a device that went away): no such device was ever there.
    bool neverThere = false;
};

// Tries to open COM n with `port` and closes it again.
PortAccess ProbePort(LinkPort& port, int n);

// What is known of COM n, whose last Open ended in `error` (None when it
// opened).
PortAccess DescribePort(int n, PortOpenError error);

// The group whose members may read and write `device`, or the empty text
// when its group has no such access or the group cannot be named.
std::string DeviceAccessGroup(const std::string& device);

// The maker and model of the USB adapter behind a serial `device`, as the
// kernel lists them under `sysRoot` ("FTDI FT232R USB UART"), or its vendor
// and product ids when it names neither; empty for a device that is no USB
// adapter.
std::string UsbAdapterName(const std::string& device,
                           const std::filesystem::path& sysRoot = "/sys");

// "COM3 (/dev/ttyUSB0)", or "COM3" when no device stands for the port.
std::string PortHeading(const PortAccess& access);

// One sentence in the active language: that the port can be opened, or why
// it cannot and what the user can do about it.
std::string PortAccessText(const PortAccess& access, const LanguageTable& language);

// The port dialog's tooltip: the device and its adapter on the first line,
// then what PortAccessText says.
std::string PortTipText(const PortAccess& access, const LanguageTable& language);

// What a failure box adds below the "radio does not answer" text when the
// first port tried could not be opened: "COM3 (/dev/ttyUSB0): why".
std::string OpenFailureText(const PortAccess& access, const LanguageTable& language);

} // namespace qx418
