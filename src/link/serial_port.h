#pragma once

#include "link/link_port.h"
#include "platform/serial_device.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qx418 {

// The programming cable: a numbered COM port (platform/port_devices.h tells
// which device stands for it) driven raw at 8N1 without flow control, DTR and
// RTS raised, held exclusively. Waiting for the radio takes a byte as soon as
// it arrives, without burning a core.
//
// Close may be called from another thread while a read waits: the read wakes
// at once and releases the device, then runs out its time-out like any read on
// a closed port.
class SerialPort : public LinkPort {
public:
    SerialPort();
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens COM n (1..255) at the given baud rate. True when open and
    // configured; false when the device could not be opened (the port then
    // stays closed and LastOpenError tells why). A device still open from
    // before is closed first.
    bool Open(int n, int baud) override;
    // Changes only the baud rate of the open port; nothing on a closed port.
    void SetBaudRate(int baud) override;
    void Close() override;
    bool IsOpen() const override;

    // Pauses `pauseMs`, then writes all bytes at once (AllAtOnce), or pauses
    // before every single byte and stops at the first one not written
    // (PerByte). Returns the number of bytes written.
    int Write(const std::uint8_t* bytes, int count, int pauseMs, WritePacing pacing) override;
    int WriteByte(int value, int pauseMs) override;
    // The next byte 0..255, or -1 when none arrived within `timeoutMs`. A
    // time-out of 0 looks once without waiting.
    int ReadByte(int timeoutMs) override;
    // Reads `count` bytes; returns count, or fewer when the time ran out.
    int ReadBytes(std::uint8_t* buffer, int count, int timeoutMs) override;

    PortOpenError LastOpenError() const override;

    // The device that stands for COM n, or nothing when there is none.
    static std::optional<std::string> DevicePath(int n);
    // The COM numbers that stand for a device now, in increasing order.
    static std::vector<int> PortNumbers();

private:
    SerialDevice device_;
    mutable std::mutex mutex_; // guards lastError_
    PortOpenError lastError_ = PortOpenError::None;
};

} // namespace qx418
