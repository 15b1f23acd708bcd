/*
 * StoppablePort cuts each read and pause on the wrapped port into waits of at most kSliceMs and
 * asks the stop function between them; every other call is passed through unchanged.
 */
#include "link/stoppable_port.h"

#include "platform/ticks.h"

#include <algorithm>

namespace qx418 {

StoppablePort::StoppablePort(LinkPort& port, StopFn stop) : port_(port), stop_(std::move(stop)) {}

int StoppablePort::ReadByte(int timeoutMs) {
    std::uint8_t byte = 0;
    return ReadBytes(&byte, 1, timeoutMs) == 1 ? byte : -1;
}

int StoppablePort::ReadBytes(std::uint8_t* buffer, int count, int timeoutMs) {
    if (count <= 0) {
        return 0;
    }
    const std::uint32_t start = GetTickCount();
    int received = 0;
    for (;;) {
        const int left = RemainingMs(start, timeoutMs);
        const int slice = std::min(left, kSliceMs);
        received += port_.ReadBytes(buffer + received, count - received, slice);
        // With timeoutMs 50, the slices are 20, 20 and 10 ms; after the last one, left (10) is not
        // above the slice, so whatever was received is returned.
        if (received == count || left <= slice || Stopped()) {
            return received;
        }
    }
}

bool StoppablePort::Pause(int ms) const {
    const std::uint32_t start = GetTickCount();
    for (int left = ms; left > 0; left = RemainingMs(start, ms)) {
        if (Stopped()) {
            return false;
        }
        Sleep(static_cast<std::uint32_t>(std::min(left, kSliceMs)));
    }
    // A stop that comes during the last sleep still makes the pause report false.
    return !Stopped();
}

} // namespace qx418
