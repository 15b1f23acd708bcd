#include "text/program_dir.h"

#include "platform/file_io.h"

#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace qx418 {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFile = "setting.ini";

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool IsFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// The base of the user's configuration folders. A relative XDG_CONFIG_HOME
// is ignored, as the base directory convention asks.
fs::path ConfigHome(const ProgramFolderInputs& inputs) {
    if (!inputs.configHome.empty() && fs::path(inputs.configHome).is_absolute())
        return inputs.configHome;
    if (!inputs.userHome.empty())
        return fs::path(inputs.userHome) / ".config";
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

std::string HomeFromPasswordFile() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

} // namespace

ProgramFolderInputs ProgramFolderInputs::FromProcess() {
    ProgramFolderInputs inputs;
    inputs.homeOverride = Env("QX418_HOME");
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    inputs.executableDir = !ec ? exe.parent_path() : fs::current_path(ec);
    inputs.configHome = Env("XDG_CONFIG_HOME");
    inputs.userHome = Env("HOME");
    if (inputs.userHome.empty())
        inputs.userHome = HomeFromPasswordFile();
    return inputs;
}

ProgramFolders LocateProgramFolders(const ProgramFolderInputs& inputs) {
    ProgramFolders folders;
    folders.dataDir = (inputs.executableDir / ".." / "share" / "qx418").lexically_normal();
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
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view locale = Env(name);
        if (!locale.empty())
            return locale.starts_with("zh_CN");
    }
    return false;
}

} // namespace qx418
