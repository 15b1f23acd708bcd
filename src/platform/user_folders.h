#pragma once

#include <filesystem>

namespace qx418 {

// Where the system keeps a program's and its user's files.

// The folder of the running executable; the working folder when the system
// does not tell.
std::filesystem::path ExecutableFolder();

// The installed data folder of an installed program whose executable lies in
// `executableDir`: <prefix>/share/qx418 beside <prefix>/bin on POSIX
// systems, the folder "data" beside the executable on Windows.
std::filesystem::path InstalledDataFolder(const std::filesystem::path& executableDir);

// The base folder of per-user settings as the system names it: on POSIX
// systems $XDG_CONFIG_HOME as set (the caller judges it), on Windows the
// roaming application data folder (%APPDATA%). Empty when unknown.
std::filesystem::path UserConfigHome();

// The user's home folder: $HOME, else the password file's entry; on Windows
// the user's profile folder. Empty when unknown.
std::filesystem::path UserHomeFolder();

// The base folder of per-user data that stays on this machine: on POSIX
// systems $XDG_DATA_HOME when absolute, else ~/.local/share; on Windows the
// local application data folder (%LOCALAPPDATA%). Empty when unknown.
std::filesystem::path UserDataHome();

// True when the user's language is Chinese as used in mainland China: on
// POSIX systems the locale taken from LC_ALL, LC_MESSAGES or LANG, the first
// one set, as the C library does (zh_CN); on Windows the user's display
// language.
bool UserLocaleIsChinaChinese();

} // namespace qx418
