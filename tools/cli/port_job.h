#pragma once

#include "link/direction.h"
#include "link/link_outcome.h"
#include "link/serial_port.h"
#include "link/transfer.h"
#include "link/write_verification.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace qx418::cli {

// What one programming cable does in a run over several ports, on a thread of
// its own: one transfer, or, as a clone station, radio after radio. Each job
// owns its SerialPort, runs its transfers on its own thread and uses COM n
// only (no port search,
// setting.ini neither read nor written), so jobs on different ports never
// meet.
//
// A station waits quietly for a radio: every so often one short wake-up
// round on the port (the port is closed in between, so a cable may be
// plugged in or out at any time). Once a radio answers it is written; then
// the station asks every few tenths of a second whether the radio still
// answers (a short round of wake-ups on the port it keeps open), and waits
// for the next one from the first round without an answer, so radios
// swapped within a second are still told apart.
class PortJob {
public:
    using Image = std::array<std::uint8_t, kLinkImageSize>;

    struct Plan {
        int port = 1;
        Direction direction = Direction::Write;
        // Read every written radio back and compare; read every radio twice.
        bool verify = true;
        Image image{}; // what is written, or what a read starts from
        bool station = false;
    };

    enum class Phase {
        Connecting, // the first transfer is being started
        Waiting,    // a station waits for a radio to answer
        Verifying,  // a written radio is being read back
        Removing,   // a station waits for the radio to be taken away
        Ended,
    };

    // One radio dealt with: the final state of its transfer (a state that is
    // not final means the transfer, or the read-back of a write, was cut
    // short by RequestStop), how the read-back after a completed write went,
    // its time from the wake-up to the end, and the image a read brought.
    struct Finished {
        LinkState state = LinkIdle;
        OpenFailure openFailure;    // why the port could not be opened, if so
        int differingBlock = -1;    // a read whose two passes differed here
        bool partlyWritten = false; // a write broken off after its first block
        std::optional<write_verification::Result> verification;
        std::chrono::milliseconds duration{0};
        std::chrono::system_clock::time_point at;
        Image image{};
    };

    explicit PortJob(const Plan& plan);
    ~PortJob();
    PortJob(const PortJob&) = delete;
    PortJob& operator=(const PortJob&) = delete;

    void Start();
    // Ends the job soon: a transfer in progress is cancelled (the worker is
    // stopped before the port is closed), any waiting ends. Does not wait.
    void RequestStop();
    // Waits until the thread has ended.
    void Join();

    int Port() const { return plan_.port; }
    Phase CurrentPhase() const { return phase_.load(); }
    // The running transfer's state and percentage, for the progress line.
    LinkState TransferState() const { return state_.load(); }
    int TransferPercent() const { return percent_.load(); }
    // Why the port could not be opened at the last attempt, if so: a
    // station waiting on a port it cannot open says why.
    OpenFailure LastOpenFailure() const { return {unopenedPort_.load(), openError_.load()}; }
    // The radios finished since the last call, oldest first.
    std::vector<Finished> TakeFinished();

private:
    class Observer;

    void Run();
    // Runs one transfer on the port to its end (or until RequestStop), a
    // write read back when the plan says so, and closes the port. The job is
    // in `phase` from the moment the transfer has started (and no longer
    // shows the end of the one before), in Phase::Verifying during a
    // read-back. `image` receives what a read brought.
    TransferResult Transfer(Image& image, Phase phase);
    // Sleeps `ms`; false when RequestStop came meanwhile.
    bool Pause(int ms);
    // Asks until the radio does not answer a round of wake-ups.
    void WaitUntilGone();
    void Report(const TransferResult& result, const Image& image,
                std::chrono::steady_clock::time_point start);
    bool Stopping() const { return stop_.load(); }

    Plan plan_;
    SerialPort port_;
    std::atomic<LinkState> state_{LinkIdle};
    std::atomic<int> percent_{0};
    std::atomic<Phase> phase_{Phase::Connecting};
    std::atomic<bool> stop_{false};
    std::atomic<int> unopenedPort_{0}; // of the last transfer
    std::atomic<PortOpenError> openError_{PortOpenError::None};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Finished> finished_;
    std::thread thread_;
};

} // namespace qx418::cli
