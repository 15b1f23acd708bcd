#pragma once

#include "link/serial_port.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <thread>

namespace qx418 {

// The phases and results that the worker publishes. Values 3 and 10 are not
// used; the numbers are the radio link's long-standing codes.
enum LinkState : int {
    LinkIdle = 0,
    LinkPortError = 1,
    LinkIdentError = 2,
    LinkReadProgress = 4,
    LinkReadFailed = 5,
    LinkReadDone = 6,
    LinkWriteFailed = 7,
    LinkWriteProgress = 8,
    LinkWriteDone = 9,
    LinkSearchingPort = 11,
};

// True for the states after which the worker has ended.
bool IsTerminalLinkState(LinkState state);

inline constexpr std::size_t kLinkImageSize = 1024;

// The record shared by the owner (the progress display) and the worker that
// moves the whole 1024-byte image to or from the radio.
//
// The owner fills port, settingsPath, readMode and image, then calls
// StartLinkSession. While the worker runs it writes state, progress, foundPort
// and image; the owner only reads the atomics and writes cancelRequested (and
// may close the port). `image` belongs to the owner again once state is
// terminal or the worker has been joined; the destructor joins, so the buffer
// never goes away under a running worker.
class LinkSession {
public:
    LinkSession() = default;
    ~LinkSession();
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

    SerialPort* port = nullptr;
    std::filesystem::path settingsPath;
    std::atomic<int> readMode{1}; // 1 reads the radio into image, 0 writes image to it
    std::atomic<LinkState> state{LinkIdle};
    std::array<std::uint8_t, kLinkImageSize> image{};
    // During the search: the port last opened; during the transfer: percent
    // done, 1..100. Not reset at start.
    std::atomic<int> progress{0};
    std::atomic<int> cancelRequested{0}; // looked at between blocks only
    // The port the search opened last (> 0 while the search is away from the
    // configured port); -1 once it has been stored in the settings file.
    std::atomic<int> foundPort{-1};

    // True while the worker thread runs.
    bool Running() const { return running_.load(); }
    // Waits for the worker (if any) to end.
    void Join();
    // For the owner's teardown: stops the worker as soon as possible, also in
    // the port search and the pauses, where cancelRequested is not looked at,
    // and joins it. The state is left as it was.
    void Stop();

    // True once Stop has been called for the running session.
    bool StopRequested() const { return stopRequested_.load(); }

private:
    friend void StartLinkSession(LinkSession& record);
    std::thread worker_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopRequested_{false};
};

// Starts the worker on `record` (joining any earlier, finished one first).
// The owner has set port, settingsPath, readMode, state = LinkIdle, image,
// cancelRequested = 0 and foundPort = -1.
void StartLinkSession(LinkSession& record);

} // namespace qx418
