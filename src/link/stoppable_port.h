#pragma once

#include "link/link_port.h"

#include <functional>

namespace qx418 {

// The line to the radio as the transfer worker and the calibration exchanges
// see it: every wait for the radio is cut into short slices, and between two
// slices the owner is asked whether to stop. A stop therefore ends any read
// within a slice (the read returns what it had), and a pause within a slice,
// whatever phase the exchange is in. Everything else is the wrapped port's.
class StoppablePort : public LinkPort {
public:
    using StopFn = std::function<bool()>;

    // How long one slice of a wait lasts at most.
    static constexpr int kSliceMs = 20;

    StoppablePort(LinkPort& port, StopFn stop);

    bool Open(int n, int baud) override { return port_.Open(n, baud); }
    PortOpenError LastOpenError() const override { return port_.LastOpenError(); }
    void SetBaudRate(int baud) override { port_.SetBaudRate(baud); }
    void Close() override { port_.Close(); }
    bool IsOpen() const override { return port_.IsOpen(); }
    int Write(const std::uint8_t* bytes, int count, int pauseMs, WritePacing pacing) override {
        return port_.Write(bytes, count, pauseMs, pacing);
    }
    int WriteByte(int value, int pauseMs) override { return port_.WriteByte(value, pauseMs); }

    int ReadByte(int timeoutMs) override;
    int ReadBytes(std::uint8_t* buffer, int count, int timeoutMs) override;

    bool Stopped() const { return stop_ && stop_(); }
    // Sleeps `ms`; false when a stop came meanwhile (the pause is cut short).
    bool Pause(int ms) const;

    // The wrapped port, for a wait that must not be cut short.
    LinkPort& Inner() { return port_; }

private:
    LinkPort& port_;
    StopFn stop_;
};

} // namespace qx418
