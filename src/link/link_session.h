#pragma once

#include "link/direction.h"
#include "link/link_port.h"
#include "link/link_state.h"
#include "link/transfer.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

namespace qx418 {

struct LinkRequest;

// A transfer (RunTransfer) on a worker thread of its own, for an owner that
// must go on doing other things meanwhile (painting a window).
//
// The owner starts a transfer with StartLinkSession(record, request), which
// fills the record. While the worker runs it writes state, progress, foundPort
// and image; the owner only reads the atomics and writes cancelRequested (and
// may close the port). `image` belongs to the owner again once state is
// terminal or the worker has been joined; the destructor joins, so the buffer
// never goes away under a running worker. An owner that wants to know when
// something changed, instead of looking from time to time, gives
// `onChange`: it is called on the worker's thread after every change of the
// record, the last time after the worker has ended (Running() is false).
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
    // A write that is checked is read back over the same connection once its
    // last block is in; true from then on.
    std::atomic<bool> verifyWrite{false};
    std::atomic<bool> verifying{false};
    // Write frames put on the wire: from the first one on, a write that does
    // not complete leaves the radio partly written.
    std::atomic<int> blocksSent{0};
    // True once every block of a write was acknowledged.
    std::atomic<bool> writeCompleted{false};
    // The port the search opened last (> 0 while the search is away from the
    // configured port); -1 once it has been stored in the settings file.
    std::atomic<int> foundPort{-1};
    // The port the radio answered on; 0 until one did.
    std::atomic<int> usedPort{0};
    // The first port tried when it could not be opened (0 when it opened),
    // and why: what the user is told beside a LinkPortError.
    std::atomic<int> unopenedPort{0};
    std::atomic<PortOpenError> openError{PortOpenError::None};
    // Called on the worker's thread after every change (see above).
    std::function<void()> onChange;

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

    // While held, a checked write whose last block is in waits before its
    // read-back (the owner asks the user something meanwhile); a stop ends
    // the wait. For the worker: waits until released or stopped.
    void HoldVerification(bool hold);
    void WaitForVerification();

    // The whole result, once the worker has ended.
    const TransferResult& Result() const { return result_; }

private:
    friend void StartLinkSession(LinkSession& record, const LinkRequest& request);
    std::thread worker_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopRequested_{false};
    TransferResult result_;
    std::mutex holdMutex_;
    std::condition_variable holdChanged_;
    bool hold_ = false;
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
    // A write: read the radio back and compare once the write is complete.
    bool verifyWrite = false;
};

// True when the session wrote at least one block into the radio without
// completing the write: the radio then holds part new and part old data.
bool LeftRadioPartlyWritten(const LinkSession& session);

// The one way to start a transfer: joins an earlier, finished worker of
// `record`, fills the record from `request` (state LinkIdle, cancelRequested
// 0, foundPort -1, no open failure, no block sent or differing; progress
// keeps its value) and starts the worker, which runs RunTransfer.
void StartLinkSession(LinkSession& record, const LinkRequest& request);

} // namespace qx418
