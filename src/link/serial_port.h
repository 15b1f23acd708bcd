#pragma once

#include "link/link_port.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qx418 {

// The programming cable: a numbered COM port mapped to a terminal device and
// driven raw at 8N1 without flow control, DTR and RTS raised, held exclusively.
// Reads return at once; waiting for the radio is done by the polling reads,
// which sleep in poll() so a byte is seen as soon as it arrives.
//
// COM n maps to the entry "comN" of $QX418_PORT_DIR when that variable is set,
// otherwise to the n-th existing device of /dev/ttyUSB*, /dev/ttyACM*,
// /dev/ttyXRUSB*, /dev/ttyAMA*, /dev/rfcomm*, /dev/ttyS* (each group in
// natural number order).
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
    // The devices of `dir` that may be a programming cable, in the order in
    // which they are counted as COM1, COM2, ... (see the class comment).
    static std::vector<std::string> CandidateDevices(const std::filesystem::path& dir);
    // The COM numbers that stand for a device now, in increasing order.
    static std::vector<int> PortNumbers();

private:
    struct Use;
    int Acquire();
    void Release();
    void WaitReadable(int fd, int timeoutMs, bool justRead);
    void WaitForClose(int timeoutMs);
    void WaitClosed(int timeoutMs);
    void ApplyLineSettings(int fd, int baud);

    mutable std::mutex mutex_;
    int fd_ = -1;           // the open device, -1 when closed
    int pendingClose_ = -1; // a device closed while a read was still using it
    int users_ = 0;         // reads and writes running on fd_ right now
    int wakeFd_ = -1;       // eventfd that wakes waiting reads on Close
    PortOpenError lastError_ = PortOpenError::None;
};

} // namespace qx418
