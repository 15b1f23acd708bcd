/*
 * SerialPort hands opening, closing, baud changes and reads to the platform SerialDevice, and adds
 * the lookup from COM number to device, the pacing of writes and a record of why the last open
 * failed. Open resolves the number, opens the device, maps its error onto PortOpenError and stores
 * it under the mutex, so LastOpenError may be asked from another thread. The single-byte read and
 * write are the counted calls with a count of one.
 */
#include "link/serial_port.h"

#include "platform/port_devices.h"
#include "platform/ticks.h"

#include <algorithm>

namespace qx418 {

namespace {

// Other, and any value outside the named cases, reaches the final return as PortOpenError::Other.
PortOpenError PortErrorOf(DeviceOpenError error) {
    switch (error) {
    case DeviceOpenError::None:
        return PortOpenError::None;
    case DeviceOpenError::Missing:
        return PortOpenError::Missing;
    case DeviceOpenError::Busy:
        return PortOpenError::Busy;
    case DeviceOpenError::PermissionDenied:
        return PortOpenError::PermissionDenied;
    case DeviceOpenError::Other:
        break;
    }
    return PortOpenError::Other;
}

} // namespace

SerialPort::SerialPort() = default;

SerialPort::~SerialPort() {
    Close();
}

std::optional<std::string> SerialPort::DevicePath(int n) {
    return PortDevicePath(n);
}

std::vector<int> SerialPort::PortNumbers() {
    return PortDeviceNumbers();
}

bool SerialPort::Open(int n, int baud) {
    // Every caller closes before it opens; a device still open is closed
    // here rather than leaked with its exclusive hold.
    Close();
    const std::optional<std::string> device = DevicePath(n);
    const PortOpenError error =
        device ? PortErrorOf(device_.Open(*device, baud)) : PortOpenError::Missing;
    std::lock_guard lock(mutex_);
    lastError_ = error;
    return error == PortOpenError::None;
}

void SerialPort::SetBaudRate(int baud) {
    device_.SetBaudRate(baud);
}

void SerialPort::Close() {
    device_.Close();
}

bool SerialPort::IsOpen() const {
    return device_.IsOpen();
}

PortOpenError SerialPort::LastOpenError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

int SerialPort::Write(const std::uint8_t* bytes, int count, int pauseMs, WritePacing pacing) {
    if (count <= 0) {
        return 0;
    }
    // A negative pause is taken as none: -5 becomes 0 ms.
    const auto pause = static_cast<std::uint32_t>(std::max(pauseMs, 0));
    if (pacing == WritePacing::AllAtOnce) {
        Sleep(pause);
        return device_.Write(bytes, count);
    }
    int written = 0;
    // With count 3 and pause 2, the loop waits 2 ms before each byte; a byte not written ends it,
    // and the count before it is returned.
    for (int i = 0; i < count; ++i) {
        Sleep(pause);
        if (device_.Write(bytes + i, 1) != 1) {
            break;
        }
        ++written;
    }
    return written;
}

int SerialPort::WriteByte(int value, int pauseMs) {
    std::uint8_t byte = static_cast<std::uint8_t>(value);
    return Write(&byte, 1, pauseMs, WritePacing::AllAtOnce);
}

int SerialPort::ReadByte(int timeoutMs) {
    std::uint8_t buffer = 0;
    // Returning -1 keeps a time-out apart from a received byte of 0.
    return ReadBytes(&buffer, 1, timeoutMs) == 1 ? buffer : -1;
}

int SerialPort::ReadBytes(std::uint8_t* buffer, int count, int timeoutMs) {
    return device_.ReadBytes(buffer, count, timeoutMs);
}

} // namespace qx418
