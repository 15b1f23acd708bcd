// The COM ports of Windows: the system's own numbers, no mapping.
#include "platform/port_devices.h"
#include "platform/serial_device.h"

#include <gtest/gtest.h>

namespace qx418 {
namespace {

TEST(WindowsPorts, ComNumbersAreTheSystemsOwn) {
    EXPECT_EQ(PortDevicePath(1), "\\\\.\\COM1");
    EXPECT_EQ(PortDevicePath(255), "\\\\.\\COM255");
    // Only 1 through 255 map to a device; 0 and 256 give no path.
    EXPECT_EQ(PortDevicePath(0), std::nullopt);
    EXPECT_EQ(PortDevicePath(256), std::nullopt);
    EXPECT_EQ(PortNumberOfDevice("\\\\.\\COM7"), 7);
    // COM0 is no port number, and a file path is none either.
    EXPECT_EQ(PortNumberOfDevice("\\\\.\\COM0"), std::nullopt);
    EXPECT_EQ(PortNumberOfDevice("C:\\radio.pgm"), std::nullopt);
    // No group governs a COM port's access here, so the answer is empty.
    EXPECT_EQ(DeviceAccessGroup("\\\\.\\COM1"), "");
}

TEST(WindowsPorts, APortNoDriverOffersIsMissingAndNeverThere) {
    SerialDevice device;
    // No driver offers COM249, so opening it reports Missing rather than a generic failure.
    EXPECT_EQ(device.Open("\\\\.\\COM249", 9600), DeviceOpenError::Missing);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_TRUE(DeviceNeverThere("\\\\.\\COM249"));
    std::uint8_t byte = 0;
    // On a device that never opened, reads and writes move no bytes and return 0.
    EXPECT_EQ(device.ReadBytes(&byte, 1, 0), 0);
    EXPECT_EQ(device.Write(&byte, 1), 0);
}

} // namespace
} // namespace qx418
