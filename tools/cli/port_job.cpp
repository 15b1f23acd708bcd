#include "port_job.h"

#include "link/clone_protocol.h"

#include <utility>

namespace qx418::cli {

namespace {

using namespace std::chrono;

// How often the owner looks at the worker for a stop request.
constexpr milliseconds kWatchPeriod{20};
// The rest between two wake-up rounds while a station waits for a radio. A
// round itself takes about 0.6 s (the pause after opening and ten short
// wake-ups).
constexpr int kRetryPauseMs = 1000;
// Whether the radio is still there is asked with a round of this many
// wake-ups (about 0.15 s without an answer) after this rest, so the first
// silent round ends well within a second of the radio going quiet.
constexpr int kPresenceAttempts = 3;
constexpr int kPresencePauseMs = 100;

bool MovedData(LinkState state) {
    return state == LinkReadProgress || state == LinkWriteProgress;
}

} // namespace

PortJob::PortJob(const Plan& plan) : plan_(plan) {}

PortJob::~PortJob() {
    RequestStop();
    Join();
}

void PortJob::Start() {
    phase_ = plan_.station ? Phase::Waiting : Phase::Connecting;
    thread_ = std::thread([this] { Run(); });
}

void PortJob::RequestStop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
}

void PortJob::Join() {
    if (thread_.joinable())
        thread_.join();
}

std::vector<PortJob::Finished> PortJob::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

bool PortJob::Pause(int ms) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, milliseconds(ms), [this] { return Stopping(); });
}

LinkState PortJob::Transfer(Direction direction, const Image& image, Phase phase, bool verifyRead) {
    // The settings file is not used on a port of its own.
    StartLinkSession(session_, {port_, {}, direction, image, plan_.port, verifyRead});
    phase_ = phase;
    {
        std::unique_lock lock(mutex_);
        while (session_.Running() && !Stopping())
            wake_.wait_for(lock, kWatchPeriod);
    }
    if (Stopping()) {
        // Stop the worker before the port goes, so it ends between blocks
        // instead of running into a closed port and a failure.
        session_.cancelRequested = 1;
        session_.Stop();
    } else {
        session_.Join();
    }
    port_.Close();
    unopenedPort_ = session_.unopenedPort.load();
    openError_ = session_.openError.load();
    return session_.state;
}

std::optional<write_verification::Result> PortJob::Verify() {
    const Image seed = write_verification::ReadBackSeed(plan_.image);
    if (Transfer(Direction::Read, seed, Phase::Verifying) != LinkReadDone)
        return Stopping() ? std::nullopt : std::optional(write_verification::Result{});
    return write_verification::Compare(plan_.image, session_.image);
}

void PortJob::Report(LinkState state, steady_clock::time_point start,
                     std::optional<write_verification::Result> verification) {
    Finished done;
    done.state = state;
    done.openFailure = LastOpenFailure();
    done.differingBlock = session_.differingBlock.load();
    done.partlyWritten = LeftRadioPartlyWritten(session_);
    done.verification = verification;
    done.duration = duration_cast<milliseconds>(steady_clock::now() - start);
    done.at = system_clock::now();
    done.image = session_.image;
    std::lock_guard lock(mutex_);
    finished_.push_back(done);
}

// The port stays open between the rounds: a radio taken off a cable on a
// fixed port, a pulled USB adapter and a closed pseudo-terminal all fall
// silent on it. It is closed at the end, so the next radio is looked for on
// the port as it then is.
void PortJob::WaitUntilGone() {
    clone::ConnectHooks hooks;
    hooks.stop = [this] { return Stopping(); };
    while (Pause(kPresencePauseMs)) {
        if (clone::ConnectOn(port_, plan_.port, hooks, kPresenceAttempts) ==
            clone::ConnectResult::PortError)
            break;
    }
    port_.Close();
}

void PortJob::Run() {
    for (;;) {
        const steady_clock::time_point start = steady_clock::now();
        const LinkState state = Transfer(plan_.direction, plan_.image,
                                         plan_.station ? Phase::Waiting : Phase::Connecting,
                                         plan_.verify && plan_.direction == Direction::Read);
        if (Stopping()) {
            // Reported: a transfer that ended just now, one cut off in
            // mid-transfer (its state is not final), and in a single run
            // every port, also one that was still being woken. Not reported:
            // a station's quiet waiting for the next radio.
            const bool stationWaited = plan_.station && !MovedData(state) &&
                                       (!IsTerminalLinkState(state) || state == LinkPortError);
            if (!stationWaited)
                Report(state, start);
            break;
        }
        if (plan_.station && state == LinkPortError) {
            if (!Pause(kRetryPauseMs))
                break;
            continue;
        }
        if (state == LinkWriteDone && plan_.verify) {
            const std::optional<write_verification::Result> verified = Verify();
            // A read-back cut short leaves the radio unverified: reported as
            // cut short, with the read-back's state.
            Report(verified ? state : session_.state.load(), start, verified);
        } else {
            Report(state, start);
        }
        if (!plan_.station || Stopping())
            break;
        phase_ = Phase::Removing;
        WaitUntilGone();
        if (Stopping())
            break;
    }
    phase_ = Phase::Ended;
}

} // namespace qx418::cli
