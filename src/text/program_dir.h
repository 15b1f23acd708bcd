#pragma once

#include <filesystem>

namespace qx418 {

// Where the program finds its installation data (setting.ini and the language
// files): the folder of the running executable, unless the environment
// variable QX418_HOME names another.
std::filesystem::path ProgramDirectory();

// setting.ini in the given program directory.
std::filesystem::path SettingsPath(const std::filesystem::path& programDir);

// True when the user's locale is Chinese as used in mainland China (zh_CN),
// taken from LC_ALL, LC_MESSAGES or LANG, the first one set, as the C library
// does. Programs without Qt use it to pick the default language.
bool LocaleIsChinaChinese();

} // namespace qx418
