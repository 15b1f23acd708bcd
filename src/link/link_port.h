#pragma once

#include <cstdint>

namespace qx418 {

// How Write hands its bytes to the device.
enum class WritePacing {
    AllAtOnce, // one pause, then every byte in one write
    PerByte,   // the pause before each byte
};

// Why a port could not be opened.
enum class PortOpenError {
    None,             // the last Open succeeded
    Missing,          // no device stands for this port number
    Busy,             // another program holds the device
    PermissionDenied, // the user may not open it
    Other,            // any other failure of the device
};

// What the clone protocol needs of the line to the radio. SerialPort, the
// programming cable, is the one the program uses; the protocol and the
// transfer worker see only this, so they can also be driven without a device.
// The operations and their results are those of SerialPort.
class LinkPort {
public:
    virtual ~LinkPort() = default;

    virtual bool Open(int n, int baud) = 0;
    // Why the last Open failed (None after a successful one).
    virtual PortOpenError LastOpenError() const = 0;
    virtual void SetBaudRate(int baud) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    virtual int Write(const std::uint8_t* bytes, int count, int pauseMs, WritePacing pacing) = 0;
    virtual int WriteByte(int value, int pauseMs) = 0;
    virtual int ReadByte(int timeoutMs) = 0;
    virtual int ReadBytes(std::uint8_t* buffer, int count, int timeoutMs) = 0;
};

} // namespace qx418
