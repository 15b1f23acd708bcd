/*
 * Runs RunTransfer on a worker thread of its own and mirrors its reports into a LinkSession record
 * that the owner reads. StartLinkSession resets the record and starts the worker. The worker
 * builds a TransferRequest from the record and gives RunTransfer a SessionObserver, which writes
 * each report into the record's atomics and calls onChange. Stop, HoldVerification and
 * WaitForVerification share holdMutex_ and holdChanged_, so a worker held before its read-back
 * wakes on a release or on a stop.
 */
#include "link/link_session.h"

#include <algorithm>

namespace qx418 {

namespace {

// Mirrors a running transfer into the session record for its owner.
class SessionObserver : public TransferObserver {
public:
    explicit SessionObserver(LinkSession& s) : s_(s) {}

    void Searching(int n) override {
        s_.foundPort = n;
        // During the search, progress holds the port number being tried, not a percentage.
        s_.progress = n;
        s_.state = LinkSearchingPort;
        Changed();
    }
    void PortStored() override {
        s_.foundPort = -1;
        Changed();
    }
    // Kept for the end text beside a LinkPortError; onChange is not called here.
    void OpenFailed(int n, PortOpenError error) override {
        s_.openError = error;
        s_.unopenedPort = n;
    }
    void StateChanged(LinkState state, int percent) override {
        // A negative percent leaves progress as it was, so the bar keeps its last value.
        if (percent >= 0)
            s_.progress = percent;
        // Set before state, so an owner that sees LinkWriteDone also finds writeCompleted true.
        if (state == LinkWriteDone)
            s_.writeCompleted = true;
        s_.state = state;
        Changed();
    }
    void BlocksSent(int count) override { s_.blocksSent = count; }
    void Checking() override {
        s_.checking = true;
        Changed();
    }
    void Verifying() override {
        // Blocks the worker while the owner holds verification; Stop also wakes it.
        s_.WaitForVerification();
        // Stopped while held: the write stands as done, with no read-back.
        if (StopRequested())
            return;
        s_.verifying = true;
        s_.state = LinkIdle;
        Changed();
    }
    // Any nonzero value counts as a cancel.
    bool CancelRequested() const override { return s_.cancelRequested.load() != 0; }
    bool StopRequested() const override { return s_.StopRequested(); }

    // Runs on the worker's thread; the owner must hand the work to its own thread.
    void Changed() const {
        if (s_.onChange)
            s_.onChange();
    }

private:
    LinkSession& s_;
};

} // namespace

// For example, a write with 5 frames sent and writeCompleted false gives true; any read gives
// false.
bool LeftRadioPartlyWritten(const LinkSession& session) {
    return session.direction.load() == Direction::Write && session.blocksSent.load() > 0 &&
           !session.writeCompleted.load();
}

LinkSession::~LinkSession() {
    // Stop rather than Join: a worker held before its read-back would otherwise wait forever.
    Stop();
}

void LinkSession::Join() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void LinkSession::Stop() {
    {
        std::lock_guard lock(holdMutex_);
        // Set under holdMutex_, so a waiter cannot miss the notify between checking its predicate
        // and starting to wait.
        stopRequested_ = true;
    }
    holdChanged_.notify_all();
    Join();
}

void LinkSession::HoldVerification(bool hold) {
    {
        std::lock_guard lock(holdMutex_);
        hold_ = hold;
    }
    holdChanged_.notify_all();
}

void LinkSession::WaitForVerification() {
    std::unique_lock lock(holdMutex_);
    holdChanged_.wait(lock, [this] { return !hold_ || stopRequested_.load(); });
}

void StartLinkSession(LinkSession& record, const LinkRequest& request) {
    // Assigning a new thread to a worker_ that can still be joined would call std::terminate.
    record.Join();
    record.port = &request.port;
    record.settingsPath = request.settingsPath;
    record.fixedPort = request.fixedPort;
    record.direction = request.direction;
    record.state = LinkIdle;
    std::copy(request.image.begin(), request.image.end(), record.image.begin());
    record.cancelRequested = 0;
    // Each check flag is kept only for its own direction.
    record.verifyRead = request.direction == Direction::Read && request.verifyRead;
    record.verifyWrite = request.direction == Direction::Write && request.verifyWrite;
    record.checking = false;
    record.verifying = false;
    record.differingBlock = -1;
    record.blocksSent = 0;
    record.writeCompleted = false;
    record.foundPort = -1;
    record.usedPort = 0;
    record.unopenedPort = 0;
    record.openError = PortOpenError::None;
    record.result_ = {};
    // A hold left over from an earlier run must not hold this run's read-back.
    record.HoldVerification(false);
    record.stopRequested_ = false;
    record.running_ = true;
    // Captures the record by reference; the destructor's join keeps the record alive while the
    // worker runs.
    record.worker_ = std::thread([&record] {
        TransferRequest transfer;
        transfer.settingsPath = record.settingsPath;
        transfer.direction = record.direction;
        transfer.fixedPort = record.fixedPort;
        transfer.verify = record.verifyRead || record.verifyWrite;
        SessionObserver observer(record);
        // A read-back reads into a scratch image: the session's image stays
        // the one written.
        TransferResult result = RunTransfer(*record.port, transfer, record.image, observer);
        record.differingBlock = result.end.differingBlock;
        record.usedPort = result.port;
        record.writeCompleted = result.writeCompleted;
        // For a write that was read back, the read-back's end decides the final state.
        const LinkEnd& last = result.readBack ? *result.readBack : result.end;
        record.result_ = result;
        // A transfer that was stopped keeps the state it last showed.
        if (IsTerminalLinkState(last.state))
            record.state = last.state;
        // Cleared before the last Changed, so that call sees Running() false.
        record.running_ = false;
        observer.Changed();
    });
}

} // namespace qx418
