#include "text/program_dir.h"

#include <cstdlib>
#include <string_view>

namespace qx418 {

namespace fs = std::filesystem;

namespace {

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

fs::path ProgramDirectory() {
    if (const std::string_view home = Env("QX418_HOME"); !home.empty())
        return fs::path(home);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return exe.parent_path();
    return fs::current_path(ec);
}

fs::path SettingsPath(const fs::path& programDir) {
    return programDir / "setting.ini";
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
