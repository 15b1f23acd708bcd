// The radio commands of qx418-cli: read and write the whole image, and the
// calibration block, through the same LinkSession, settings and messages as
// the desktop program.

#include "cli.h"
#include "fleet_options.h"
#include "fleet_run.h"
#include "interrupt_guard.h"
#include "link/calibration_exchange.h"
#include "link/clone_protocol.h"
#include "link/link_outcome.h"
#include "link/link_session.h"
#include "platform/console.h"
#include "platform/ticks.h"
#include "terminal_progress.h"

#include <cstdio>
#include <ostream>

namespace qx418::cli {

namespace {

constexpr int kPollMs = 20;

} // namespace

LinkState RunSession(Context& context, Direction direction, MemoryImage::Bytes& image,
                     const SessionOptions& options) {
    SerialPort port;
    LinkSession session;
    const int configuredPort = clone::ConfiguredPort(context.settingsPath);
    InterruptGuard guard;
    TerminalProgress progress(context.err, StandardErrorIsTerminal());
    const std::string running =
        options.activity.empty() ? LinkRunningText(direction, context.language) : options.activity;
    progress.Show(running, -1);
    LinkRequest request{port, context.settingsPath, direction, image};
    request.verifyRead = options.verifyRead;
    StartLinkSession(session, request);
    bool interrupted = false;
    for (;;) {
        if (InterruptGuard::Interrupted()) {
            // The worker ends between blocks (a read in a wait at once)
            // before the port goes, instead of running into a closed port
            // and a failure.
            interrupted = true;
            session.cancelRequested = 1;
            session.Stop();
            break;
        }
        const LinkState state = session.state;
        const int percent = session.progress;
        if (state == LinkSearchingPort) {
            // The dialog's text plus the port being tried.
            progress.Show(
                LinkActivityText(session, context.language) + " COM" + std::to_string(percent), -1);
        } else if (state == LinkReadProgress || state == LinkWriteProgress ||
                   state == LinkReadDone || state == LinkWriteDone) {
            progress.Show(session.checking ? LinkActivityText(session, context.language) : running,
                          percent);
        }
        if (IsTerminalLinkState(state)) {
            break;
        }
        Sleep(kPollMs);
    }
    session.Join();
    port.Close();
    progress.Finish();
    const LinkState state = session.state;
    const LinkOutcome outcome =
        DescribeLinkEnd(session, context.language, TextSurface::CommandLine);
    if (outcome.kind == LinkOutcome::Kind::Cancelled) {
        context.err << kProgramName << ": cancelled\n";
    } else if (outcome.kind != LinkOutcome::Kind::Succeeded) {
        context.messages.Show(outcome.text, outcome.caption, MbButtons::Ok, MbIcon::Stop);
    }
    if (LeftRadioPartlyWritten(session)) {
        context.err << kProgramName << ": " << PartlyWrittenText(context.language) << '\n';
    }
    if (state == LinkPortError) {
        context.err << kProgramName << ": configured port COM"
                    << clone::ConfiguredPort(context.settingsPath) << '\n';
    }
    if (state == LinkReadDone) {
        image = session.image;
    }
    if (const int port = clone::ConfiguredPort(context.settingsPath); port != configuredPort) {
        context.err << kProgramName << ": the radio answered on COM" << port
                    << ", now the configured port\n";
    }
    // A stop that came after the last block was acknowledged ends a
    // complete transfer: it counts as done, not as cancelled.
    return interrupted && !IsTerminalLinkState(state) ? LinkIdle : state;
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
    SessionOptions session;
    session.verifyRead = verify;
    if (RunSession(context, Direction::Read, image, session) != LinkReadDone) {
        return kExitFailure;
    }
    // The radio answered on the configured port (a search has stored the
    // port it found there).
    std::string band;
    if (!SaveRadioImage(context, image, *file, clone::ConfiguredPort(context.settingsPath),
                        &band)) {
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
    // One guard for the write and its read-back: a stop between the two
    // is noted like any other.
    InterruptGuard guard;
    if (RunSession(context, Direction::Write, image) != LinkWriteDone) {
        return kExitFailure;
    }
    if (fleet.verify) {
        return VerifyWrite(context, program.image.Raw());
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
