#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qx418 {

// Why a serial device could not be opened.
enum class DeviceOpenError {
    None,
    Missing,          // nothing stands at the device's name
    Busy,             // another program holds the device
    PermissionDenied, // the user may not open it
    Other,            // it opened, but is no serial device, or failed otherwise
};

// One serial device of the system, driven raw at 8N1 without flow control,
// DTR and RTS raised, held exclusively.
//
// Close may be called from another thread while a read or write waits: the
// wait ends at once and the device is released; a read then runs out its
// time-out like any read on a closed device.
class SerialDevice {
public:
    SerialDevice();
    ~SerialDevice();
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // Opens the device at `path` (a device node on POSIX, \\.\COMn on
    // Windows). A device still open is closed first.
    DeviceOpenError Open(const std::string& path, int baud);
    // Changes only the baud rate; nothing on a closed device.
    void SetBaudRate(int baud);
    void Close();
    bool IsOpen() const;

    // Writes all bytes, waiting while the driver's queue is full; returns the
    // number written (fewer when the device stops taking them for a second,
    // fails or is closed).
    int Write(const std::uint8_t* bytes, int count);
    // Reads `count` bytes, waiting at most `timeoutMs` in all; returns count,
    // or fewer when the time ran out. A byte is taken as soon as it arrives.
    int ReadBytes(std::uint8_t* buffer, int count, int timeoutMs);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace qx418
