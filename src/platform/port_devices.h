#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qx418 {

// The system's serial devices behind the program's COM numbers (1..255).
//
// On Windows COM n is the system's own \\.\COMn. On POSIX systems COM n is
// the entry "comN" of $QX418_PORT_DIR when that variable is set, otherwise
// the n-th existing device of /dev/ttyUSB*, /dev/ttyACM*, /dev/ttyXRUSB*,
// /dev/ttyAMA*, /dev/rfcomm*, /dev/ttyS* (each group in natural number
// order), so a single USB programming cable is COM1.

// The device that stands for COM n, or nothing when there is none.
std::optional<std::string> PortDevicePath(int n);

// The COM numbers that stand for a device now, in increasing order.
std::vector<int> PortDeviceNumbers();

// The COM number whose device is `device`, also when it is reached through
// another name of the same device (a link, another node); nothing when no
// COM number stands for it.
std::optional<int> PortNumberOfDevice(const std::string& device);

// The maker and model of the USB adapter behind a serial `device` ("FTDI
// FT232R USB UART"), or its vendor and product ids when it names neither;
// empty for a device that is no USB adapter.
std::string PortAdapterName(const std::string& device);

// The group whose members may read and write `device`, or the empty text
// when its group has no such access, the group cannot be named, or the
// system grants access otherwise.
std::string DeviceAccessGroup(const std::string& device);

// True when nothing at all stands at `device` (not even a link to, or an
// entry for, a device that went away): no such device was ever there.
bool DeviceNeverThere(const std::string& device);

} // namespace qx418
