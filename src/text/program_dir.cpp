#include "text/program_dir.h"

#include "platform/file_io.h"
#include "platform/user_folders.h"

#include <cstdlib>

namespace qx418 {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFile = "setting.ini";

bool IsFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// The base of the user's configuration folders. A relative XDG_CONFIG_HOME
// is ignored, as the base directory convention asks.
fs::path ConfigHome(const ProgramFolderInputs& inputs) {
    if (inputs.configHome.is_absolute())
        return inputs.configHome;
    if (!inputs.userHome.empty())
        return inputs.userHome / ".config";
    return {};
}

// The first start of an installed program: the user's own copy of the
// installed setting.ini. Written whole or not at all, so a program started
// twice at once never reads half a file.
std::string CopyInstalledSettings(const fs::path& dataDir, const fs::path& programDir) {
    const fs::path source = dataDir / kSettingsFile;
    const std::optional<std::string> settings = ReadWholeFile(source);
    if (!settings)
        return "cannot read " + source.string();
    std::error_code ec;
    fs::create_directories(programDir, ec);
    if (ec)
        return "cannot create " + programDir.string() + ": " + ec.message();
    const fs::path target = SettingsPath(programDir);
    if (const FileError error = WriteFileAtomically(target, *settings))
        return "cannot write " + target.string() + ": " + error.Describe();
    return {};
}

} // namespace

ProgramFolderInputs ProgramFolderInputs::FromProcess() {
    ProgramFolderInputs inputs;
    if (const char* home = std::getenv("QX418_HOME"))
        inputs.homeOverride = home;
    inputs.executableDir = ExecutableFolder();
    inputs.configHome = UserConfigHome();
    inputs.userHome = UserHomeFolder();
    return inputs;
}

ProgramFolders LocateProgramFolders(const ProgramFolderInputs& inputs) {
    ProgramFolders folders;
    folders.dataDir = InstalledDataFolder(inputs.executableDir);
    if (!inputs.homeOverride.empty()) {
        folders.programDir = inputs.homeOverride;
        return folders;
    }
    folders.programDir = inputs.executableDir;
    if (IsFile(SettingsPath(inputs.executableDir)))
        return folders;
    const fs::path configHome = ConfigHome(inputs);
    if (configHome.empty())
        return folders;
    folders.programDir = configHome / "qx418";
    std::error_code ec;
    // Anything already standing at the settings path is the user's: never
    // replaced, even when it is not a plain file.
    if (!fs::exists(fs::symlink_status(SettingsPath(folders.programDir), ec)))
        folders.problem = CopyInstalledSettings(folders.dataDir, folders.programDir);
    return folders;
}

ProgramFolders LocateProgramFolders() {
    return LocateProgramFolders(ProgramFolderInputs::FromProcess());
}

fs::path SettingsPath(const fs::path& programDir) {
    return programDir / kSettingsFile;
}

bool LocaleIsChinaChinese() {
    return UserLocaleIsChinaChinese();
}

} // namespace qx418
