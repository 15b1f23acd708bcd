#pragma once

#include "link/link_port.h"
#include "radio_sim.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>

namespace qx418 {

// The demo radio inside the program: the simulator's radio (the same logic
// qx418-sim runs on a pseudo-terminal) behind the link's port seam, standing
// as COM1; every other port number is missing. Bytes take a quarter of their
// 9600-baud time each way, so a read shows its progress and still ends in
// about a second. The radio keeps what is written to it while the object
// lives. The port is used by one thread at a time (the transfer's); Close
// may come from another.
class DemoRadioPort : public LinkPort {
public:
    static constexpr int kPortNumber = 1;
    using Memory = sim::RadioSim::Image;

    explicit DemoRadioPort(const Memory& memory);

    bool Open(int n, int baud) override;
    PortOpenError LastOpenError() const override;
    void SetBaudRate(int) override {}
    void Close() override;
    bool IsOpen() const override;

    int Write(const std::uint8_t* bytes, int count, int pauseMs, WritePacing pacing) override;
    int WriteByte(int value, int pauseMs) override;
    int ReadByte(int timeoutMs) override;
    int ReadBytes(std::uint8_t* buffer, int count, int timeoutMs) override;

    // What the radio's memory holds now.
    Memory RadioMemory() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        std::uint8_t byte;
        Clock::time_point due; // when its last bit has reached the program
    };

    void Answer(const std::vector<std::uint8_t>& bytes);

    mutable std::mutex mutex_;
    sim::RadioSim radio_;
    std::deque<Pending> answer_;
    Clock::time_point inEnd_{};  // the program's bytes have all reached the radio
    Clock::time_point outEnd_{}; // the radio's answer has all reached the program
    bool open_ = false;
    PortOpenError lastError_ = PortOpenError::None;
};

} // namespace qx418
