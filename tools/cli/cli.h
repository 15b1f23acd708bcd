#pragma once

#include "console_message_box.h"
#include "link/direction.h"
#include "link/link_state.h"
#include "link/write_verification.h"
#include "radio/backup_store.h"
#include "radio/memory_image.h"
#include "radio/program_file.h"
#include "radio/wavet_doc.h"
#include "text/language_table.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx418 {

namespace cli {

enum ExitCode : int { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

struct Command;

// What every command gets: the installation data found as the desktop
// program finds it, the console message boxes and the output streams.
struct Context {
    Context(std::ostream& out, std::ostream& err) : out(out), err(err), messages(err) {}

    std::ostream& out;
    std::ostream& err;
    ConsoleMessageBox messages;
    std::filesystem::path programDir;
    std::filesystem::path settingsPath;
    LanguageTable language;
    const Command* command = nullptr; // the command being run

    // Reports a failure on the error stream and gives kExitFailure.
    int Fail(std::string_view message) const;
    // Reports a wrong call of the command with its usage line; kExitUsage.
    int Usage(std::string_view message) const;
};

using Arguments = std::vector<std::string>;

// Finds setting.ini and the active language file as the desktop program does:
// setting.ini in the program directory (QX418_HOME, the executable's folder,
// or the per-user folder filled on the first start), the language of [setup]
// language or else the user's locale, its file in the program directory or
// else in the installed data folder. False after the fixed message when
// setting.ini is missing.
bool FindInstallation(Context& context);

// One command of the tool: `qx418-cli <name> <arguments>`. The table of
// commands is in main.cpp; a command lives in a file of its own.
struct Command {
    std::string_view name;
    std::string_view arguments; // for the usage text, e.g. "FILE [--band N]"
    std::string_view summary;
    int (*run)(Context& context, const Arguments& args);
    // The exit code when what the command wrote to standard output was lost.
    int lostOutputExit = kExitFailure;
};

// The one FILE argument of a command that takes nothing else, or nothing
// after a usage message.
std::optional<std::filesystem::path> SingleFileArgument(const Context& context,
                                                        const Arguments& args);

// What a command does with the file it opens: an incomplete file may be
// shown, but it never goes to a radio.
enum class FileUse { Show, ToRadio };

// Opens a program data file as the desktop program's open path does, with
// its messages (a foreign, short or long file) on the error stream. Nothing
// after telling why it cannot be used.
std::optional<ProgramFile> OpenProgramFile(Context& context, const std::filesystem::path& file,
                                           FileUse use = FileUse::Show);

// A new program data file made for range `band`, as File > New makes one
// (range 2), or as a range change in the settings panel empties the image
// for another range.
ProgramFile NewProgramFile(const Context& context, int band = CWavetDoc::kNewDocumentRange);

// Refuses (with the reason) an output file that a save would refuse, before
// the command spends time on the radio.
bool CheckOutputFile(Context& context, const std::filesystem::path& file);

// Saves `program` to `file`, replacing it whole or not at all. False after
// telling why.
bool SaveProgramFile(Context& context, const ProgramFile& program,
                     const std::filesystem::path& file);

// Saves what was just read from the radio on COM `port`: first a backup of
// it, then `file`. When `file` cannot be saved the read is not lost: the
// failure names the backup that holds it (stored even with backups turned
// off). False after telling why.
bool SaveReadFile(Context& context, const ProgramFile& program, const std::filesystem::path& file,
                  int port);

// Saves an image read from the radio on COM `port` under the header of a new
// file, as SaveReadFile does. When `band` is given it receives the image's
// frequency range (DescribeBand).
bool SaveRadioImage(Context& context, const MemoryImage::Bytes& image,
                    const std::filesystem::path& file, int port, std::string* band = nullptr);

// The image's frequency range for people: its name from setting.ini and its
// limits, e.g. "400-480MHz (400.00000 - 480.00000 MHz)".
std::string DescribeBand(const Context& context, const MemoryImage& image);

// How a transfer of the radio commands ended: its state (LinkIdle when a
// stop signal came first; a stop after the last block was acknowledged
// leaves the transfer done), the port the radio answered on, and for a
// checked write whose read-back was not stopped, whether the radio holds
// what was written.
struct SessionEnd {
    LinkState state = LinkIdle;
    int port = 0;
    std::optional<write_verification::Result> verification;
};

// Runs one transfer with the radio on the configured port as the progress
// dialog does, on this thread, with a progress line on the error stream, and
// reports its failures (a write broken off after its first block as leaving
// the radio partly written). With `verify` a read is made twice and a write
// is read back.
SessionEnd RunSession(Context& context, Direction direction, MemoryImage::Bytes& image,
                      bool verify);

// Removes every `flag` from `args`; true when there was one.
bool TakeFlag(Arguments& args, std::string_view flag);

// Removes --verify and --no-verify from `args`: verification is on unless
// --no-verify was given.
bool TakeVerifyFlags(Arguments& args);

// Tells on the error stream where a backup went, or why it could not be
// stored.
void ReportBackup(Context& context, const BackupStore::Result& result);

// After a checked write: kExitOk after "written and verified" when the radio
// holds what was written; otherwise kExitFailure after naming the first
// block that differs or saying that the read-back failed or was stopped.
int ReportVerification(Context& context, const SessionEnd& end);

// The commands, one function each.
int RunNew(Context& context, const Arguments& args);
int RunDump(Context& context, const Arguments& args);
int RunDiff(Context& context, const Arguments& args);
int RunRead(Context& context, const Arguments& args);
int RunWrite(Context& context, const Arguments& args);
int RunCalibRead(Context& context, const Arguments& args);
int RunCalibWrite(Context& context, const Arguments& args);
int RunExport(Context& context, const Arguments& args);
int RunImport(Context& context, const Arguments& args);
int RunPorts(Context& context, const Arguments& args);

} // namespace cli
} // namespace qx418
