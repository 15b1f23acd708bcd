/*
 * Shared helpers of the command-line tool: failure and usage reporting on the context's error
 * stream, and finding setting.ini and the language file. They also open, create and save program
 * data files, with messages in the chosen language. FindInstallation fills programDir,
 * settingsPath and language in the Context. The other helpers read those fields, so it runs first.
 */
#include "cli.h"

#include "platform/utf8_path.h"
#include "radio/codecs.h"
#include "radio/frequency_ranges.h"
#include "radio/program_file_notice.h"
#include "radio/settings_check.h"
#include "text/file_messages.h"
#include "text/language_choice.h"
#include "text/language_fault.h"
#include "text/program_dir.h"

#include <ostream>

namespace qx418::cli {

int Context::Fail(std::string_view message) const {
    err << kProgramName << ": " << message << '\n';
    return kExitFailure;
}

// The usage line needs command to be set; without it only the message is printed, still giving
// kExitUsage.
int Context::Usage(std::string_view message) const {
    err << kProgramName << ": " << message << '\n';
    if (command != nullptr)
        err << "usage: " << kProgramName << ' ' << command->name << ' ' << command->arguments
            << '\n';
    return kExitUsage;
}

bool FindInstallation(Context& context) {
    // The folder search runs with its default inputs; any problem it met is shown only when
    // setting.ini then turns out to be missing.
    const ProgramFolders folders = LocateProgramFolders();
    context.programDir = folders.programDir;
    context.settingsPath = SettingsPath(context.programDir);
    std::error_code ec;
    // A check that fails (ec set) is treated like a missing file.
    if (!std::filesystem::is_regular_file(context.settingsPath, ec)) {
        // The separator is added only with a problem text, so an empty one leaves no stray "; ".
        const std::string reason = folders.problem.empty() ? "" : "; " + folders.problem;
        context.Fail("Can not find the file setting.ini! (looked for " +
                     context.settingsPath.string() + reason +
                     "; QX418_HOME can name the folder that holds it)");
        return false;
    }
    // The language table is set before CheckSettingsFile below receives it.
    context.language.SetPath(FindLanguageFile(
        folders, ChooseLanguageName(context.settingsPath, LocaleIsChinaChinese())));
    if (const auto warning = LanguageFileWarning(context.language.Path()))
        context.err << kProgramName << ": warning: " << *warning << '\n';
    // The first fatal fault stops the start: warnings before it are printed, and faults after it
    // are never shown.
    for (const SettingsFault& fault : CheckSettingsFile(context.settingsPath, context.language)) {
        if (fault.fatal) {
            context.Fail(fault.text);
            return false;
        }
        context.err << kProgramName << ": warning: " << fault.text << '\n';
    }
    return true;
}

std::optional<std::filesystem::path> SingleFileArgument(const Context& context,
                                                        const Arguments& args) {
    // An empty argument counts as a wrong call, so no empty path reaches the file system.
    if (args.size() != 1 || args[0].empty()) {
        context.Usage(args.empty() ? "a file name is missing" : "expected exactly one file name");
        return std::nullopt;
    }
    return PathFromUtf8(args[0]);
}

std::optional<ProgramFile> OpenProgramFile(Context& context, const std::filesystem::path& file,
                                           FileUse use) {
    const ProgramFile::Loaded loaded = ProgramFile::Load(file);
    // Only an unreadable file is reported here; every other fit is announced by
    // AnnounceLoadedFile, which may also decline the file.
    if (loaded.fit == ProgramFile::Fit::Unreadable) {
        context.Fail(FileErrorText(context.language, FileAction::Open, file, loaded.error));
        return std::nullopt;
    }
    AnnounceLoadedFile(loaded, file, context.language, context.messages, std::string(kProgramName));
    // When the file is not taken, the announcement has already said why, so nothing more is
    // printed.
    if (!loaded.Taken())
        return std::nullopt;
    // A short file may be shown, but it is refused for writing to a radio.
    if (loaded.fit == ProgramFile::Fit::Short && use == FileUse::ToRadio) {
        context.Fail(file.string() +
                     " is incomplete and is not written to a radio; open it in the desktop "
                     "program, check it and save it whole first");
        return std::nullopt;
    }
    return loaded.file;
}

ProgramFile NewProgramFile(const Context& context, int band) {
    ProgramFile file;
    // The empty image is set up for the range `band` using setting.ini.
    SelectBand(file.image, band, context.settingsPath);
    return file;
}

bool CheckOutputFile(Context& context, const std::filesystem::path& file) {
    if (const FileError error = CheckSaveTarget(file)) {
        context.Fail(FileErrorText(context.language, FileAction::Save, file, error));
        return false;
    }
    return true;
}

bool SaveProgramFile(Context& context, const ProgramFile& program,
                     const std::filesystem::path& file) {
    if (const FileError error = program.Save(file)) {
        context.Fail(FileErrorText(context.language, FileAction::Save, file, error));
        return false;
    }
    return true;
}

std::string DescribeBand(const Context& context, const MemoryImage& image) {
    const BandLimits limits = ComputeBandLimits(image, context.settingsPath);
    // The two ends are printed on either side of " - ", e.g. "400.00000 - 480.00000 MHz".
    const std::string text =
        FormatBandLimit(limits, -1) + " - " + FormatBandLimit(limits, 1) + " MHz";
    const std::vector<std::string> names = ReadRangeNames(context.settingsPath);
    // The cast makes a negative index huge, so it fails the bounds check below and only the limits
    // text is returned. With three names and index 1 the result is names[1] followed by the limits
    // in parentheses.
    const auto index = static_cast<std::size_t>(FindBandIndex(image, context.settingsPath));
    return index < names.size() ? names[index] + " (" + text + ")" : text;
}

} // namespace qx418::cli
