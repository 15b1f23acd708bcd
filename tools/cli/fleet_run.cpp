/*
 * Drives one read or write over several ports at once and turns what became of each radio into a
 * row of the summary. RunFleet first refuses combinations a fleet cannot do, then builds a Fleet
 * whose constructor makes one PortJob per port from a shared plan. Run starts every job and polls
 * from the calling thread every kPollPeriod: Collect takes each job's finished radios into
 * outcomes_ and refreshes its progress line, until every job has ended. Reads keep their images
 * until the jobs are joined and are saved and logged only then; writes are logged as each radio
 * finishes. A row index means the same port in jobs_, lastResult_ and the progress lines, all in
 * the order of options.ports.
 */
#include "fleet_run.h"

#include "fleet_summary.h"
#include "interrupt_guard.h"
#include "link/link_outcome.h"
#include "link/port_access.h"
#include "link/write_verification.h"
#include "multi_progress.h"
#include "platform/console.h"
#include "platform/utf8_path.h"
#include "port_job.h"
#include "port_names.h"
#include "station_log.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <thread>

namespace qx418::cli {

namespace {

using namespace std::chrono;

// The progress lines are brought up to date this often.
constexpr milliseconds kPollPeriod{50};

// True from the first block moved to the end of a transfer.
bool MovesData(LinkState state) {
    // The Done states count too, so a finished transfer keeps its percentage instead of falling
    // back to -1.
    return state == LinkReadProgress || state == LinkWriteProgress || state == LinkReadDone ||
           state == LinkWriteDone;
}

// One run over several ports: the jobs, their progress lines, and what
// became of every radio.
class Fleet {
public:
    // progress_ gets one label per port from Labels, so its rows line up with jobs_, which the
    // loop below fills in the same port order.
    Fleet(Context& context, const FleetOptions& options, Direction direction,
          const MemoryImage::Bytes& image, const std::string& pattern)
        : context_(context), direction_(direction), station_(options.station), pattern_(pattern),
          progress_(context.err, StandardErrorIsTerminal(), Labels(options), TerminalColumns()) {
        PortJob::Plan plan;
        plan.direction = direction;
        plan.image = image;
        plan.station = options.station;
        plan.verify = options.verify;
        for (int port : options.ports) {
            // The same plan serves every job; only its port changes from one to the next.
            plan.port = port;
            jobs_.push_back(std::make_unique<PortJob>(plan));
        }
        // One slot per job, empty until that port's first radio finishes; UpdateLine shows it in
        // the Removing and Ended phases.
        lastResult_.resize(jobs_.size());
    }

    // Without --log there is nothing to open and the run goes on; a file that cannot be opened
    // makes RunFleet return before any job starts.
    bool OpenLog(const std::optional<std::filesystem::path>& file) {
        if (!file)
            return true;
        std::string error;
        log_ = StationLog::Open(*file, error);
        if (!log_)
            context_.Fail(error);
        return log_.has_value();
    }

    int Run() {
        InterruptGuard guard;
        for (auto& job : jobs_)
            job->Start();
        bool stopping = false;
        for (;;) {
            // The stopping flag sends the stop requests only once, on the first poll that sees the
            // interrupt; the loop still runs until every job reports Ended.
            if (InterruptGuard::Interrupted() && !stopping) {
                stopping = true;
                for (auto& job : jobs_)
                    job->RequestStop();
            }
            Collect();
            if (AllEnded())
                break;
            progress_.Draw();
            std::this_thread::sleep_for(kPollPeriod);
        }
        for (auto& job : jobs_)
            job->Join();
        // Takes in whatever a job finished after the last poll and before its Join.
        Collect();
        progress_.Finish();
        // Saving waits until every job has stopped, so a failed save can still turn that radio's
        // row into a failure before the summary is printed.
        if (Reading())
            SaveReads();
        // In station mode one port can yield many radios, so the outcomes stay in the order they
        // finished; otherwise they are grouped by port order.
        if (!station_)
            SortByPortOrder();
        PrintSummary(context_.out, context_.language, outcomes_);
        return SummaryExitCode(outcomes_);
    }

private:
    static std::vector<std::string> Labels(const FleetOptions& options) {
        std::vector<std::string> labels;
        for (int port : options.ports)
            labels.push_back(PortName(port));
        return labels;
    }

    bool AllEnded() const {
        for (const auto& job : jobs_) {
            if (job->CurrentPhase() != PortJob::Phase::Ended)
                return false;
        }
        return true;
    }

    // Takes in the radios the jobs have finished and brings every port's
    // line up to date.
    void Collect() {
        for (std::size_t i = 0; i < jobs_.size(); ++i) {
            for (PortJob::Finished& done : jobs_[i]->TakeFinished())
                Record(i, done);
            UpdateLine(i);
        }
    }

    void Record(std::size_t row, PortJob::Finished& done) {
        RadioOutcome outcome;
        outcome.port = jobs_[row]->Port();
        outcome.duration = done.duration;
        outcome.finished = done.at;
        const LinkOutcome end = DescribeLinkEnd({done.state, done.openFailure, done.differingBlock},
                                                context_.language, TextSurface::CommandLine);
        switch (end.kind) {
        case LinkOutcome::Kind::Succeeded:
            // A successful transfer starts as Read or Written; when a verification result exists,
            // it decides: Verified on a match, Failed with its text otherwise.
            outcome.result = Reading() ? RadioOutcome::Result::Read : RadioOutcome::Result::Written;
            if (done.verification &&
                done.verification->kind == write_verification::Result::Kind::Verified) {
                outcome.result = RadioOutcome::Result::Verified;
            } else if (done.verification) {
                outcome.result = RadioOutcome::Result::Failed;
                outcome.reason = write_verification::FailureText(
                    *done.verification, context_.language, TextSurface::CommandLine);
            }
            break;
        case LinkOutcome::Kind::Cancelled:
            outcome.result = RadioOutcome::Result::Cancelled;
            break;
        case LinkOutcome::Kind::Broken:
        case LinkOutcome::Kind::NoRadio:
            outcome.result = RadioOutcome::Result::Failed;
            // One line for the summary table and the log.
            outcome.reason = end.text;
            std::replace(outcome.reason.begin(), outcome.reason.end(), '\n', ' ');
            break;
        }
        // A partly written radio is a failure whatever the link reported; the partly-written text
        // is added after any reason already set, separated by a space.
        if (done.partlyWritten) {
            outcome.result = RadioOutcome::Result::Failed;
            outcome.reason +=
                (outcome.reason.empty() ? "" : " ") + PartlyWrittenText(context_.language);
        }
        // The result text plus any reason stays on the port's line while the job removes or waits
        // for the next radio.
        lastResult_[row] = ResultText(context_.language, outcome.result);
        if (!outcome.reason.empty())
            lastResult_[row] += ": " + outcome.reason;
        if (station_) {
            progress_.Note(PortName(outcome.port) + "  " + lastResult_[row] + " (" +
                           Seconds(outcome.duration) + ")");
        }
        // The pair records the index this outcome is about to take in outcomes_, which is its size
        // before the push below. Read outcomes are logged later by SaveReads, after saving may
        // have changed them.
        if (Reading())
            images_.emplace_back(outcomes_.size(), done.image);
        else if (log_)
            log_->Append(outcome);
        outcomes_.push_back(std::move(outcome));
    }

    void UpdateLine(std::size_t row) {
        const PortJob& job = *jobs_[row];
        const LinkState state = job.TransferState();
        switch (job.CurrentPhase()) {
        case PortJob::Phase::Connecting:
            // -1 until the transfer moves data, so the line shows only the running text without a
            // percentage.
            progress_.Set(row, RunningText(), MovesData(state) ? job.TransferPercent() : -1);
            break;
        case PortJob::Phase::Waiting:
            // While data is still moving in this phase, the line keeps the running text and
            // percentage instead of the waiting text.
            if (MovesData(state))
                progress_.Set(row, RunningText(), job.TransferPercent());
            else
                progress_.Set(row, WaitingText(job.LastOpenFailure()), -1);
            break;
        case PortJob::Phase::Verifying:
            progress_.Set(row, write_verification::RunningText(context_.language),
                          MovesData(state) ? job.TransferPercent() : -1);
            break;
        case PortJob::Phase::Removing:
            progress_.Set(
                row, lastResult_[row] + " - " + context_.language.LookupString("IDS_FLEET_REMOVE"),
                -1);
            break;
        case PortJob::Phase::Ended:
            progress_.Set(row, lastResult_[row], -1);
            break;
        }
    }

    std::string RunningText() const { return LinkRunningText(direction_, context_.language); }

    // A station waits quietly for the next radio, unless its port cannot
    // even be opened: then the wait would be endless, and the line says why.
    std::string WaitingText(const OpenFailure& failure) const {
        std::string text = context_.language.LookupString("IDS_FLEET_WAITING");
        // The reason is added only when a port number is known and opening it actually failed.
        if (failure.port > 0 && failure.error != PortOpenError::None)
            text += " - " +
                    OpenFailureText(DescribePort(failure.port, failure.error), context_.language);
        return text;
    }

    bool Reading() const { return direction_ == Direction::Read; }

    // One radio per port: the summary lists them in the order the ports
    // were given.
    void SortByPortOrder() {
        // The job index of the outcome's port; TakeFleetOptions rejects duplicate ports, so each
        // port maps to exactly one row.
        const auto rowOf = [this](const RadioOutcome& o) {
            return std::find_if(jobs_.begin(), jobs_.end(),
                                [&o](const auto& job) { return job->Port() == o.port; }) -
                   jobs_.begin();
        };
        // The stable sort keeps several outcomes of the same port in the order they finished.
        std::stable_sort(
            outcomes_.begin(), outcomes_.end(),
            [&rowOf](const RadioOutcome& a, const RadioOutcome& b) { return rowOf(a) < rowOf(b); });
    }

    // Saves every radio read to the file its port names. A file that cannot
    // be written makes that radio's read a failure.
    void SaveReads() {
        for (auto& [index, image] : images_) {
            RadioOutcome& outcome = outcomes_[index];
            // Only outcomes still marked Read are saved; a failed or cancelled read keeps its
            // result and writes no file.
            if (outcome.result == RadioOutcome::Result::Read) {
                // With more than one port, RunFleet has already required %p in the pattern, so
                // each port gets its own file.
                const std::string file = ExpandPortPattern(pattern_, outcome.port);
                if (!SaveRadioImage(context_, image, PathFromUtf8(file), outcome.port)) {
                    outcome.result = RadioOutcome::Result::Failed;
                    outcome.reason =
                        context_.language.LookupString("IDS_FLEET_NOTSAVED") + " " + file;
                }
            }
        }
        // For reads, every outcome is logged here at once, in outcomes_ order, after saving has
        // settled its result.
        if (log_) {
            for (const RadioOutcome& outcome : outcomes_)
                log_->Append(outcome);
        }
    }

    Context& context_;
    Direction direction_;
    bool station_;
    std::string pattern_;
    MultiProgress progress_;
    std::vector<std::unique_ptr<PortJob>> jobs_;
    std::vector<std::string> lastResult_; // per port: what became of its last radio
    std::vector<RadioOutcome> outcomes_;
    // The index points into outcomes_, which only grows during a run, so it stays valid.
    std::vector<std::pair<std::size_t, PortJob::Image>> images_; // reads, by outcome
    std::optional<StationLog> log_;
};

} // namespace

int RunFleet(Context& context, const FleetOptions& options, Direction direction,
             const MemoryImage::Bytes& image, const std::string& pattern) {
    const bool read = direction == Direction::Read;
    // Station mode is only for writing.
    if (read && options.station)
        return context.Usage("--station writes radio after radio; it does not read");
    // A single port may use a plain file name; with more ports, every read would target the same
    // file unless the pattern holds %p.
    if (read && options.ports.size() > 1 && !HasPortPlaceholder(pattern))
        return context.Usage("with several ports the file name needs %p for the port, e.g. "
                             "radio-%p.pgm");
    Fleet fleet(context, options, direction, image, pattern);
    // OpenLog has already reported the error through Fail.
    if (!fleet.OpenLog(options.log))
        return kExitFailure;
    return fleet.Run();
}

} // namespace qx418::cli
