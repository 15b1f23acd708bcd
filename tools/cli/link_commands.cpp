// The radio commands of qx418-cli: read and write the whole image, and the
// calibration block, through the same transfer, settings and messages as
// the desktop program.

#include "cli.h"
#include "fleet_options.h"
#include "fleet_run.h"
#include "interrupt_guard.h"
#include "link/calibration_exchange.h"
#include "link/clone_protocol.h"
#include "link/link_outcome.h"
#include "link/serial_port.h"
#include "link/transfer.h"
#include "link/write_verification.h"
#include "terminal_progress.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <unistd.h>

namespace qx418::cli {

namespace {

// A transfer as the command line follows it: a progress line on the error
// stream, and a stop signal that ends it (a wait within a slice, a write
// between blocks).
class TerminalObserver : public TransferObserver {
public:
    TerminalObserver(Context& context, Direction direction, int configuredPort)
        : context_(context), configuredPort_(configuredPort),
          running_(LinkRunningText(direction, context.language)) {
        Begin(running_);
    }

    void Searching(int n) override {
        // The dialog's text plus the port being tried.
        progress_->Show(LinkSearchText(n, context_.language) + " COM" + std::to_string(n), -1);
    }
    void StateChanged(LinkState state, int percent) override {
        if (percent >= 0 && (state == LinkReadProgress || state == LinkWriteProgress))
            progress_->Show(checking_ ? LinkCheckingText(context_.language) : running_, percent);
    }
    void Checking() override { checking_ = true; }
    // The write is in: what is said of it stands before the read-back's line.
    void Verifying() override {
        progress_->Finish();
        ReportFoundPort();
        checking_ = false;
        Begin(write_verification::RunningText(context_.language));
    }
    bool CancelRequested() const override { return InterruptGuard::Interrupted(); }
    bool StopRequested() const override { return InterruptGuard::Interrupted(); }

    void Finish() { progress_->Finish(); }

    // A search that found the radio on another port has stored it.
    void ReportFoundPort() {
        if (reportedPort_)
            return;
        reportedPort_ = true;
        if (const int port = clone::ConfiguredPort(context_.settingsPath);
            port != configuredPort_) {
            context_.err << kProgramName << ": the radio answered on COM" << port
                         << ", now the configured port\n";
        }
    }

private:
    void Begin(const std::string& text) {
        running_ = text;
        progress_.emplace(context_.err, ::isatty(STDERR_FILENO) != 0);
        progress_->Show(running_, -1);
    }

    Context& context_;
    int configuredPort_;
    std::string running_;
    std::optional<TerminalProgress> progress_;
    bool checking_ = false;
    bool reportedPort_ = false;
};

// Tells how an exchange ended: a stop signal as such, a failure with its
// message, and a port that could not be reached with the configured one.
void ReportEnd(Context& context, const LinkEnd& end) {
    const LinkOutcome outcome = DescribeLinkEnd(end, context.language, TextSurface::CommandLine);
    if (outcome.kind == LinkOutcome::Kind::Cancelled) {
        context.err << kProgramName << ": cancelled\n";
    } else if (outcome.kind != LinkOutcome::Kind::Succeeded) {
        context.messages.Show(outcome.text, outcome.caption, MbButtons::Ok, MbIcon::Stop);
    }
}

void ReportPortError(Context& context, const LinkEnd& end) {
    if (end.state == LinkPortError) {
        context.err << kProgramName << ": configured port COM"
                    << clone::ConfiguredPort(context.settingsPath) << '\n';
    }
}

} // namespace

SessionEnd RunSession(Context& context, Direction direction, MemoryImage::Bytes& image,
                      bool verify) {
    SerialPort port;
    InterruptGuard guard;
    TerminalObserver observer(context, direction, clone::ConfiguredPort(context.settingsPath));
    TransferRequest request;
    request.settingsPath = context.settingsPath;
    request.direction = direction;
    request.verify = verify;
    MemoryImage::Bytes moved = image;
    const TransferResult result = RunTransfer(port, request, moved, observer);
    port.Close();
    observer.Finish();
    SessionEnd end;
    end.state = result.end.state;
    end.port = result.port;
    end.verification = result.verification;
    if (result.readBack) {
        ReportEnd(context, *result.readBack);
        ReportPortError(context, *result.readBack);
    } else {
        ReportEnd(context, result.end);
        if (result.PartlyWritten())
            context.err << kProgramName << ": " << PartlyWrittenText(context.language) << '\n';
        ReportPortError(context, result.end);
        observer.ReportFoundPort();
    }
    if (end.state == LinkReadDone)
        image = moved;
    // A stop that came after the last block was acknowledged ends a
    // complete transfer: it counts as done, not as cancelled.
    if (InterruptGuard::Interrupted() && !IsTerminalLinkState(end.state))
        end.state = LinkIdle;
    return end;
}

namespace {

// Runs a calibration exchange on the calling thread and gives it up when a
// stop signal comes.
class InterruptibleRunner : public ExchangeRunner {
public:
    void Run(const std::function<void()>& work) override { work(); }
    void Searching(int) override {}
    bool StopRequested() const override { return InterruptGuard::Interrupted(); }
};

// A calibration exchange as the command line runs it: texts without an OK
// to press, reads checked twice unless `verifyReads` is off.
struct CommandExchange {
    CommandExchange(Context& context, bool verifyReads)
        : exchange(
              port, context.settingsPath, context.messages, context.language,
              [&context](int n) {
                  context.err << kProgramName << ": configured port COM" << n << '\n';
              },
              &runner) {
        exchange.SetVerifyReads(verifyReads);
        exchange.SetTextSurface(TextSurface::CommandLine);
    }

    // After a failed exchange: a stop signal is told as such.
    int Failed(Context& context) const {
        if (InterruptGuard::Interrupted())
            context.err << kProgramName << ": cancelled\n";
        return kExitFailure;
    }

    InterruptGuard guard;
    InterruptibleRunner runner;
    SerialPort port;
    CalibrationExchange exchange;
};

std::string CalibrationHex(const MemoryImage& image) {
    std::string text;
    char byte[4];
    for (std::size_t i = clone::kCalibAddress; i < clone::kCalibAddress + clone::kBlockSize; ++i) {
        std::snprintf(byte, sizeof byte, "%s%02X", text.empty() ? "" : " ", image.Raw()[i]);
        text += byte;
    }
    return text;
}

// Opens the FILE argument of a write to the radio into `program`: a complete
// program data file whose calibration block holds values, or that the user
// sends anyway with --force. Returns kExitOk, or the exit code after telling
// why not; nothing has touched a port then.
int OpenFileForRadio(Context& context, const Arguments& args, ProgramFile& program,
                     std::filesystem::path& file) {
    Arguments rest = args;
    const bool force = TakeFlag(rest, "--force");
    std::optional<std::filesystem::path> arg = SingleFileArgument(context, rest);
    if (!arg) {
        return kExitUsage;
    }
    file = *arg;
    std::optional<ProgramFile> opened = OpenProgramFile(context, file, FileUse::ToRadio);
    if (!opened) {
        return kExitFailure;
    }
    program = *opened;
    if (program.image.CalibrationErased() && !force) {
        return context.Fail("the calibration block of " + file.string() +
                            " is erased (all FF); a radio given it no longer works properly. "
                            "Nothing was written; add --force to write it anyway");
    }
    return kExitOk;
}

} // namespace

int RunRead(Context& context, const Arguments& args) {
    FleetOptions fleet;
    Arguments rest;
    if (!TakeFleetOptions(context, args, fleet, rest)) {
        return kExitUsage;
    }
    const bool verify = TakeVerifyFlags(rest);
    std::optional<std::filesystem::path> file = SingleFileArgument(context, rest);
    if (!file) {
        return kExitUsage;
    }
    if (!CheckOutputFile(context, *file)) {
        return kExitFailure;
    }
    fleet.verify = verify;
    // The transfer starts from a new document's image, as a read into a
    // freshly opened program does; FILE is written only once every block
    // has been requested.
    MemoryImage::Bytes image = NewProgramFile(context).image.Raw();
    if (fleet.Active()) {
        return RunFleet(context, fleet, Direction::Read, image, file->string());
    }
    const SessionEnd end = RunSession(context, Direction::Read, image, verify);
    if (end.state != LinkReadDone) {
        return kExitFailure;
    }
    std::string band;
    if (!SaveRadioImage(context, image, *file, end.port, &band)) {
        return kExitFailure;
    }
    context.out << "read the radio into " << file->string() << ": " << band << '\n';
    return kExitOk;
}

int RunWrite(Context& context, const Arguments& args) {
    FleetOptions fleet;
    Arguments rest;
    if (!TakeFleetOptions(context, args, fleet, rest)) {
        return kExitUsage;
    }
    fleet.verify = TakeVerifyFlags(rest);
    ProgramFile program;
    std::filesystem::path file;
    if (int code = OpenFileForRadio(context, rest, program, file); code != kExitOk) {
        return code;
    }
    MemoryImage::Bytes image = program.image.Raw();
    if (fleet.Active()) {
        return RunFleet(context, fleet, Direction::Write, image, file.string());
    }
    const SessionEnd end = RunSession(context, Direction::Write, image, fleet.verify);
    if (end.state != LinkWriteDone) {
        return kExitFailure;
    }
    if (fleet.verify) {
        return ReportVerification(context, end);
    }
    context.out << "wrote " << file.string() << " to the radio (not verified)\n";
    return kExitOk;
}

int RunCalibRead(Context& context, const Arguments& args) {
    Arguments rest = args;
    const bool verify = TakeVerifyFlags(rest);
    std::optional<std::filesystem::path> file = SingleFileArgument(context, rest);
    if (!file || !CheckOutputFile(context, *file)) {
        return file ? kExitFailure : kExitUsage;
    }
    // The calibration block goes into FILE: an existing program data file
    // keeps everything else, a missing one starts as a new document.
    std::optional<ProgramFile> program;
    std::error_code ec;
    if (std::filesystem::exists(*file, ec)) {
        program = OpenProgramFile(context, *file);
        if (!program) {
            return kExitFailure;
        }
    } else {
        program = NewProgramFile(context);
    }
    MemoryImage::Bytes image = program->image.Raw();
    CommandExchange calibration(context, verify);
    if (!calibration.exchange.ReadCalibrationBlock(image)) {
        return calibration.Failed(context);
    }
    program->image.CopyIn(image);
    if (!SaveReadFile(context, *program, *file, clone::ConfiguredPort(context.settingsPath))) {
        return kExitFailure;
    }
    context.out << context.language.LookupString("IDS_PROMPT_READSUCC") << '\n'
                << "calibration " << CalibrationHex(program->image) << '\n';
    return kExitOk;
}

int RunCalibWrite(Context& context, const Arguments& args) {
    ProgramFile program;
    std::filesystem::path file;
    if (int code = OpenFileForRadio(context, args, program, file); code != kExitOk) {
        return code;
    }
    // The block written is always read back and compared.
    CommandExchange calibration(context, true);
    if (!calibration.exchange.WriteCalibrationBlock(program.image.Raw())) {
        return calibration.Failed(context);
    }
    context.out << context.language.LookupString("IDS_PROMPT_WRITESUCC") << '\n'
                << "calibration " << CalibrationHex(program.image) << '\n';
    return kExitOk;
}

} // namespace qx418::cli
