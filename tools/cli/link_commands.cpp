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
#include "radio/wavet_doc.h"
#include "terminal_progress.h"

#include <cstdio>
#include <ostream>
#include <unistd.h>

namespace qx418::cli {

namespace {

constexpr int kPollMs = 20;

} // namespace

LinkState RunSession(Context& context, Direction direction, MemoryImage::Bytes& image,
                     const std::string& activity) {
    SerialPort port;
    LinkSession session;
    const int configuredPort = clone::ConfiguredPort(context.settingsPath);
    InterruptGuard guard;
    TerminalProgress progress(context.err, ::isatty(STDERR_FILENO) != 0);
    const std::string running =
        activity.empty() ? LinkRunningText(direction, context.language) : activity;
    progress.Show(running, -1);
    StartLinkSession(session, {port, context.settingsPath, direction, image});
    for (;;) {
        if (InterruptGuard::Interrupted()) {
            // The worker ends between blocks before the port goes, instead
            // of running into a closed port and a failure.
            session.cancelRequested = 1;
            session.Stop();
            port.Close();
            progress.Finish();
            context.err << kProgramName << ": cancelled\n";
            return LinkIdle;
        }
        const LinkState state = session.state;
        const int percent = session.progress;
        if (state == LinkSearchingPort) {
            // The dialog's text plus the port being tried.
            progress.Show(
                LinkActivityText(session, context.language) + " COM" + std::to_string(percent), -1);
        } else if (state == LinkReadProgress || state == LinkWriteProgress ||
                   state == LinkReadDone || state == LinkWriteDone) {
            progress.Show(running, percent);
        }
        if (IsTerminalLinkState(state)) {
            break;
        }
        ::usleep(kPollMs * 1000);
    }
    session.Join();
    port.Close();
    progress.Finish();
    const LinkState state = session.state;
    const LinkOutcome outcome = DescribeLinkEnd(session, context.language);
    if (outcome.kind != LinkOutcome::Kind::Succeeded) {
        context.messages.Show(outcome.text, outcome.caption, MbButtons::Ok, MbIcon::Stop);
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
    return state;
}

namespace {

CalibrationExchange MakeExchange(Context& context, SerialPort& port) {
    return CalibrationExchange(
        port, context.settingsPath, context.messages, context.language,
        [&context](int n) { context.err << kProgramName << ": configured port COM" << n << '\n'; });
}

std::string CalibrationHex(const MemoryImage& image) {
    std::string text;
    char byte[4];
    for (std::size_t i = clone::kCalibAddress; i < clone::kCalibAddress + clone::kBlockSize; ++i) {
        std::snprintf(byte, sizeof byte, "%s%02X", text.empty() ? "" : " ", image.Raw()[i]);
        text += byte;
    }
    return text;
}

// Opens the FILE argument of a write to the radio into `doc`: a complete
// program data file whose calibration block holds values, or that the user
// sends anyway with --force. Returns kExitOk, or the exit code after telling
// why not; nothing has touched a port then.
int OpenFileForRadio(Context& context, const Arguments& args, CWavetDoc& doc,
                     std::filesystem::path& file) {
    Arguments rest = args;
    const bool force = TakeFlag(rest, "--force");
    std::optional<std::filesystem::path> arg = SingleFileArgument(context, rest);
    if (!arg) {
        return kExitUsage;
    }
    file = *arg;
    if (!OpenDocument(context, doc, file, FileUse::ToRadio)) {
        return kExitFailure;
    }
    if (doc.Image().CalibrationErased() && !force) {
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
    std::optional<std::filesystem::path> file = SingleFileArgument(context, rest);
    if (!file) {
        return kExitUsage;
    }
    if (!CheckOutputFile(context, *file)) {
        return kExitFailure;
    }
    // The transfer starts from a new document's image, as a read into a
    // freshly opened program does; FILE is written only once every block
    // has been requested.
    CommandDocument doc(context);
    doc.OnNewDocument();
    MemoryImage::Bytes image = doc.Image().Raw();
    if (fleet.Active()) {
        return RunFleet(context, fleet, Direction::Read, image, file->string());
    }
    if (RunSession(context, Direction::Read, image) != LinkReadDone) {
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
    fleet.verify = TakeFlag(rest, "--verify");
    CommandDocument doc(context);
    std::filesystem::path file;
    if (int code = OpenFileForRadio(context, rest, doc, file); code != kExitOk) {
        return code;
    }
    MemoryImage::Bytes image = doc.Image().Raw();
    if (fleet.Active()) {
        return RunFleet(context, fleet, Direction::Write, image, file.string());
    }
    if (RunSession(context, Direction::Write, image) != LinkWriteDone) {
        return kExitFailure;
    }
    context.out << "wrote " << file.string() << " to the radio\n";
    return fleet.verify ? VerifyWrite(context, doc.Image().Raw()) : kExitOk;
}

int RunCalibRead(Context& context, const Arguments& args) {
    std::optional<std::filesystem::path> file = SingleFileArgument(context, args);
    if (!file || !CheckOutputFile(context, *file)) {
        return file ? kExitFailure : kExitUsage;
    }
    // The calibration block goes into FILE: an existing program data file
    // keeps everything else, a missing one starts as a new document.
    CommandDocument doc(context);
    std::error_code ec;
    if (std::filesystem::exists(*file, ec)) {
        if (!OpenDocument(context, doc, *file)) {
            return kExitFailure;
        }
    } else {
        doc.OnNewDocument();
    }
    MemoryImage::Bytes image = doc.Image().Raw();
    SerialPort port;
    if (!MakeExchange(context, port).ReadCalibrationBlock(image)) {
        return kExitFailure;
    }
    doc.Image().CopyIn(image);
    doc.SetModifiedFlag();
    if (!SaveReadDocument(context, doc, *file, clone::ConfiguredPort(context.settingsPath))) {
        return kExitFailure;
    }
    context.out << context.language.LookupString("IDS_PROMPT_READSUCC") << '\n'
                << "calibration " << CalibrationHex(doc.Image()) << '\n';
    return kExitOk;
}

int RunCalibWrite(Context& context, const Arguments& args) {
    CommandDocument doc(context);
    std::filesystem::path file;
    if (int code = OpenFileForRadio(context, args, doc, file); code != kExitOk) {
        return code;
    }
    SerialPort port;
    if (!MakeExchange(context, port).WriteCalibrationBlock(doc.Image().Raw())) {
        return kExitFailure;
    }
    context.out << context.language.LookupString("IDS_PROMPT_WRITESUCC") << '\n'
                << "calibration " << CalibrationHex(doc.Image()) << '\n';
    return kExitOk;
}

} // namespace qx418::cli
