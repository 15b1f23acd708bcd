#include "port_job.h"

#include "link/clone_protocol.h"

#include <utility>

namespace qx418::cli {

namespace {

using namespace std::chrono;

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

// The job's view of its transfer: the state and percentage for the
// progress line, the read-back as a phase of its own, RequestStop as the
// stop.
class PortJob::Observer : public TransferObserver {
public:
    explicit Observer(PortJob& job) : job_(job) {}

    void StateChanged(LinkState state, int percent) override {
        if (percent >= 0)
            job_.percent_ = percent;
        job_.state_ = state;
    }
    void Verifying() override {
        job_.state_ = LinkIdle;
        job_.phase_ = Phase::Verifying;
    }
    bool CancelRequested() const override { return job_.Stopping(); }
    bool StopRequested() const override { return job_.Stopping(); }

private:
    PortJob& job_;
};

TransferResult PortJob::Transfer(Image& image, Phase phase) {
    TransferRequest request;
    // The settings file is not used on a port of its own.
    request.direction = plan_.direction;
    request.fixedPort = plan_.port;
    request.verify = plan_.verify;
    state_ = LinkIdle;
    phase_ = phase;
    Observer observer(*this);
    const TransferResult result = RunTransfer(port_, request, image, observer);
    port_.Close();
    unopenedPort_ = result.end.openFailure.port;
    openError_ = result.end.openFailure.error;
    const LinkEnd& last = result.readBack ? *result.readBack : result.end;
    if (IsTerminalLinkState(last.state))
        state_ = last.state;
    return result;
}

// A read-back cut short leaves the radio unverified: reported as cut short,
// with the read-back's state.
void PortJob::Report(const TransferResult& result, const Image& image,
                     steady_clock::time_point start) {
    Finished done;
    const bool readBackCut = result.readBack && !result.verification;
    done.state = readBackCut ? result.readBack->state : result.end.state;
    done.openFailure = LastOpenFailure();
    done.differingBlock = result.end.differingBlock;
    done.partlyWritten = result.PartlyWritten();
    done.verification = result.verification;
    done.duration = duration_cast<milliseconds>(steady_clock::now() - start);
    done.at = system_clock::now();
    done.image = image;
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
        Image image = plan_.image;
        const TransferResult result =
            Transfer(image, plan_.station ? Phase::Waiting : Phase::Connecting);
        const LinkState state = result.end.state;
        if (Stopping()) {
            // Reported: a transfer that ended just now, one cut off in
            // mid-transfer (its state is not final), and in a single run
            // every port, also one that was still being woken. Not reported:
            // a station's quiet waiting for the next radio.
            const bool stationWaited = plan_.station && !MovedData(state) &&
                                       (!IsTerminalLinkState(state) || state == LinkPortError);
            if (!stationWaited)
                Report(result, image, start);
            break;
        }
        if (plan_.station && state == LinkPortError) {
            if (!Pause(kRetryPauseMs))
                break;
            continue;
        }
        Report(result, image, start);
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
