#pragma once

#include <filesystem>
#include <string>

namespace qx418 {

// The two folders the program takes its files from.
struct ProgramFolders {
    // The program directory: setting.ini, which the program updates, and the
    // user's own language files.
    std::filesystem::path programDir;
    // The installed data folder (InstalledDataFolder: <prefix>/share/qx418
    // beside <prefix>/bin, on Windows "data" beside the executable):
    // the setting.ini a new user starts with, the language files and the
    // user guide that came with the package. It may not exist.
    std::filesystem::path dataDir;
    // Why the program directory has no setting.ini although one was to be
    // made there (a failed first-start copy); empty otherwise.
    std::string problem;
};

// What decides where the program directory is. FromProcess() reads it from
// the environment and the running executable.
struct ProgramFolderInputs {
    std::string homeOverride; // QX418_HOME
    std::filesystem::path executableDir;
    std::filesystem::path configHome; // the system's per-user settings base (UserConfigHome)
    std::filesystem::path userHome;   // the user's home folder

    static ProgramFolderInputs FromProcess();
};

// The program directory is, in this order: the folder named by QX418_HOME;
// the executable's folder when it holds setting.ini (the build tree, a
// portable copy); the per-user folder $XDG_CONFIG_HOME/qx418 (default
// ~/.config/qx418; on Windows %APPDATA%\qx418). An installed program takes the last one, and its
// first start copies setting.ini there from the installed data folder, so every user has a settings
// file of their own to write. Whether setting.ini is finally present is for the caller to check.
ProgramFolders LocateProgramFolders(const ProgramFolderInputs& inputs);
ProgramFolders LocateProgramFolders();

// setting.ini in the given program directory.
std::filesystem::path SettingsPath(const std::filesystem::path& programDir);

// True when the user's locale is Chinese as used in mainland China
// (UserLocaleIsChinaChinese). Programs without Qt use it to pick the default
// language.
bool LocaleIsChinaChinese();

} // namespace qx418
