#pragma once

#include "link/direction.h"
#include "link/link_port.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <span>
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

struct LinkRequest;

// The record shared by the owner (the progress display) and the worker that
// moves the whole 1024-byte image to or from the radio.
//
// The owner starts a transfer with StartLinkSession(record, request), which
// fills the record. While the worker runs it writes state, progress, foundPort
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

    LinkPort* port = nullptr;
    std::filesystem::path settingsPath;
    // 0: the configured port of settingsPath, with its port search. n > 0:
    // COM n only, without the search, and settingsPath is not used at all.
    int fixedPort = 0;
    std::atomic<Direction> direction{Direction::Read};
    std::atomic<LinkState> state{LinkIdle};
    std::array<std::uint8_t, kLinkImageSize> image{};
    // During the search: the port last opened; during the transfer: percent
    // done, 1..100. Not reset at start.
    std::atomic<int> progress{0};
    std::atomic<int> cancelRequested{0}; // looked at between blocks only
    // A read that is checked reads the radio twice over the same connection
    // and keeps the image only when both passes agree; true while the second
    // pass runs. When they differ, the read fails with the first block that
    // differs in differingBlock (-1 otherwise).
    std::atomic<bool> verifyRead{false};
    std::atomic<bool> checking{false};
    std::atomic<int> differingBlock{-1};
    // Write frames put on the wire: from the first one on, a write that does
    // not complete leaves the radio partly written.
    std::atomic<int> blocksSent{0};
    // The port the search opened last (> 0 while the search is away from the
    // configured port); -1 once it has been stored in the settings file.
    std::atomic<int> foundPort{-1};
    // The first port tried when it could not be opened (0 when it opened),
    // and why: what the user is told beside a LinkPortError.
    std::atomic<int> unopenedPort{0};
    std::atomic<PortOpenError> openError{PortOpenError::None};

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
    friend void StartLinkSession(LinkSession& record, const LinkRequest& request);
    std::thread worker_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopRequested_{false};
};

// What one transfer needs. Everything comes from the caller, so several
// records may run at once, each on a port of its own.
struct LinkRequest {
    LinkPort& port; // opened by the worker when closed; the owner closes it
    std::filesystem::path settingsPath;
    Direction direction = Direction::Read;
    // The source of a write; for a read, what a block keeps when the radio
    // does not deliver it.
    std::span<const std::uint8_t, kLinkImageSize> image;
    // 0: the configured port of settingsPath, with its port search. n > 0:
    // COM n only: no search, and setting.ini is neither read nor written.
    int fixedPort = 0;
    // A read: read the radio twice and accept only two equal passes.
    bool verifyRead = false;
};

// True when the session wrote at least one block into the radio without
// completing the write: the radio then holds part new and part old data.
bool LeftRadioPartlyWritten(const LinkSession& session);

// The one way to start a transfer: joins an earlier, finished worker of
// `record`, fills the record from `request` (state LinkIdle, cancelRequested
// 0, foundPort -1, no open failure, no block sent or differing; progress
// keeps its value), sets the port
// to the radio's baud rate and starts the worker.
void StartLinkSession(LinkSession& record, const LinkRequest& request);

} // namespace qx418
