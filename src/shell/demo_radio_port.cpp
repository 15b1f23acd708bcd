/*
 * Puts a sim::RadioSim behind the LinkPort interface. Write paces, then hands the bytes to the
 * radio under the mutex. The radio's onAnswer callback runs Answer, which queues each reply byte
 * with a due time, and ReadBytes hands out only bytes already due. inEnd_ and outEnd_ chain those
 * times across requests and answers.
 */
#include "shell/demo_radio_port.h"

#include <algorithm>
#include <random>
#include <thread>

namespace qx418 {

namespace {

// A quarter of a byte's time at 9600 baud (ten bits a byte).
constexpr std::chrono::microseconds kByteTime{1042 / 4};

} // namespace

DemoRadioPort::DemoRadioPort(const Memory& memory)
    : radio_(memory, sim::Faults{}, std::random_device{}()) {
    // Answer runs inside radio_.Receive while Write holds mutex_, so it must not lock again.
    radio_.onAnswer = [this](const std::vector<std::uint8_t>& bytes) { Answer(bytes); };
}

bool DemoRadioPort::Open(int n, int) {
    std::lock_guard lock(mutex_);
    // Only COM1 opens and the baud rate is ignored, so Open(2, 9600) fails as Missing.
    open_ = n == kPortNumber;
    lastError_ = open_ ? PortOpenError::None : PortOpenError::Missing;
    return open_;
}

PortOpenError DemoRadioPort::LastOpenError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

// What was on its way to the program is lost with the line.
void DemoRadioPort::Close() {
    std::lock_guard lock(mutex_);
    open_ = false;
    answer_.clear();
}

bool DemoRadioPort::IsOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

int DemoRadioPort::Write(const std::uint8_t* bytes, int count, int pauseMs, WritePacing pacing) {
    if (count <= 0)
        return 0;
    const auto pause = std::chrono::milliseconds(std::max(pauseMs, 0));
    // The pause is slept outside the lock: eight bytes paced PerByte at 2 ms wait 16 ms, while
    // AllAtOnce waits 2 ms.
    std::this_thread::sleep_for(pacing == WritePacing::PerByte ? pause * count : pause);
    std::lock_guard lock(mutex_);
    if (!open_)
        return 0;
    // kByteTime is 260 µs, so four bytes written on an idle line finish 1040 µs from now; a write
    // queued behind unfinished bytes starts after them.
    inEnd_ = std::max(inEnd_, Clock::now()) + kByteTime * count;
    // The radio answers from within Receive (Answer, under this lock).
    radio_.Receive(bytes, static_cast<std::size_t>(count));
    return count;
}

int DemoRadioPort::WriteByte(int value, int pauseMs) {
    const auto byte = static_cast<std::uint8_t>(value);
    return Write(&byte, 1, pauseMs, WritePacing::AllAtOnce);
}

// An answer begins once the request has fully arrived.
void DemoRadioPort::Answer(const std::vector<std::uint8_t>& bytes) {
    // With inEnd_ at t+1040 µs and outEnd_ earlier, a 3-byte answer is due at t+1300, t+1560 and
    // t+1820 µs.
    Clock::time_point due = std::max(inEnd_, outEnd_);
    for (std::uint8_t byte : bytes) {
        due += kByteTime;
        answer_.push_back({byte, due});
    }
    outEnd_ = due;
}

int DemoRadioPort::ReadByte(int timeoutMs) {
    std::uint8_t byte = 0;
    return ReadBytes(&byte, 1, timeoutMs) == 1 ? byte : -1;
}

int DemoRadioPort::ReadBytes(std::uint8_t* buffer, int count, int timeoutMs) {
    // A negative timeout counts as zero: one pass that takes only the bytes already due.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    int received = 0;
    for (;;) {
        Clock::time_point next = deadline;
        {
            std::lock_guard lock(mutex_);
            if (!open_)
                return received;
            const Clock::time_point now = Clock::now();
            while (received < count && !answer_.empty() && answer_.front().due <= now) {
                buffer[received++] = answer_.front().byte;
                answer_.pop_front();
            }
            if (received == count || now >= deadline)
                return received;
            if (!answer_.empty())
                next = std::min(next, answer_.front().due);
        }
        // The lock is released while sleeping until the next byte is due or the deadline comes.
        std::this_thread::sleep_until(next);
    }
}

DemoRadioPort::Memory DemoRadioPort::RadioMemory() const {
    std::lock_guard lock(mutex_);
    return radio_.image();
}

} // namespace qx418
