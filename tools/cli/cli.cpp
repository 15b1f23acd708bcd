#include "cli.h"

#include "radio/codecs.h"
#include "radio/frequency_ranges.h"
#include "radio/settings_check.h"
#include "radio/wavet_doc.h"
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

int Context::Usage(std::string_view message) const {
    err << kProgramName << ": " << message << '\n';
    if (command != nullptr)
        err << "usage: " << kProgramName << ' ' << command->name << ' ' << command->arguments
            << '\n';
    return kExitUsage;
}

bool FindInstallation(Context& context) {
    const ProgramFolders folders = LocateProgramFolders();
    context.programDir = folders.programDir;
    context.settingsPath = SettingsPath(context.programDir);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(context.settingsPath, ec)) {
        const std::string reason = folders.problem.empty() ? "" : "; " + folders.problem;
        context.Fail("Can not find the file setting.ini! (looked for " +
                     context.settingsPath.string() + reason +
                     "; QX418_HOME can name the folder that holds it)");
        return false;
    }
    context.language.SetPath(FindLanguageFile(
        folders, ChooseLanguageName(context.settingsPath, LocaleIsChinaChinese())));
    if (const auto warning = LanguageFileWarning(context.language.Path()))
        context.err << kProgramName << ": warning: " << *warning << '\n';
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
    if (args.size() != 1 || args[0].empty()) {
        context.Usage(args.empty() ? "a file name is missing" : "expected exactly one file name");
        return std::nullopt;
    }
    return std::filesystem::path(args[0]);
}

CommandDocument::CommandDocument(Context& context)
    : CWavetDoc(context.language, context.messages, context.settingsPath) {
    SetApplicationName(std::string(kProgramName));
}

bool OpenDocument(Context& context, CWavetDoc& doc, const std::filesystem::path& file,
                  FileUse use) {
    const FileResult result = doc.OpenDocumentFile(file);
    switch (result.status) {
    case FileStatus::Ok:
        break;
    case FileStatus::OpenFailed:
        context.Fail(FileErrorText(context.language, FileAction::Open, file, result.error));
        return false;
    default:
        return false; // the document has said why
    }
    if (result.incomplete && use == FileUse::ToRadio) {
        context.Fail(file.string() +
                     " is incomplete and is not written to a radio; open it in the desktop "
                     "program, check it and save it whole first");
        return false;
    }
    return true;
}

bool CheckOutputFile(Context& context, const std::filesystem::path& file) {
    if (const FileError error = CheckSaveTarget(file)) {
        context.Fail(FileErrorText(context.language, FileAction::Save, file, error));
        return false;
    }
    return true;
}

bool SaveDocument(Context& context, CWavetDoc& doc, const std::filesystem::path& file) {
    const FileResult result = doc.SaveFile(file);
    if (result.ok())
        return true;
    context.Fail(FileErrorText(context.language, FileAction::Save, file, result.error));
    return false;
}

std::string DescribeBand(const Context& context, const CWavetDoc& doc) {
    const std::string limits = FormatBandLimit(doc.GetBandLimits(), -1) + " - " +
                               FormatBandLimit(doc.GetBandLimits(), 1) + " MHz";
    const std::vector<std::string> names = ReadRangeNames(context.settingsPath);
    const auto index = static_cast<std::size_t>(doc.FindBandIndex());
    return index < names.size() ? names[index] + " (" + limits + ")" : limits;
}

} // namespace qx418::cli
