/*
 * Answers the folder and locale questions on POSIX systems from environment variables,
 * /proc/self/exe and the password database, reading them afresh on each call.
 */
#include "platform/user_folders.h"

#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace qx418 {

namespace fs = std::filesystem;

namespace {

// An unset variable and one set to empty both read as empty.
std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

fs::path ExecutableFolder() {
    std::error_code ec;
    // When the link cannot be read, the working folder is used, or an empty path if that fails
    // too.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return !ec ? exe.parent_path() : fs::current_path(ec);
}

fs::path InstalledDataFolder(const fs::path& executableDir) {
    // /usr/bin gives /usr/share/qx418, folded without touching the disk.
    return (executableDir / ".." / "share" / "qx418").lexically_normal();
}

fs::path UserConfigHome() {
    return Env("XDG_CONFIG_HOME");
}

fs::path UserHomeFolder() {
    if (const std::string_view home = Env("HOME"); !home.empty())
        return home;
    // Reached only when HOME is unset or empty.
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? fs::path(entry->pw_dir) : fs::path();
}

fs::path UserDataHome() {
    // A relative XDG_DATA_HOME is ignored.
    if (const fs::path xdg = Env("XDG_DATA_HOME"); xdg.is_absolute())
        return xdg;
    if (const std::string_view home = Env("HOME"); !home.empty())
        return fs::path(home) / ".local" / "share";
    return {};
}

bool UserLocaleIsChinaChinese() {
    // Only the first set variable decides: LC_ALL=C with LANG=zh_CN.UTF-8 gives false.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view locale = Env(name);
        if (!locale.empty())
            return locale.starts_with("zh_CN");
    }
    return false;
}

} // namespace qx418
