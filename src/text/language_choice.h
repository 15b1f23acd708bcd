#pragma once

#include <filesystem>
#include <string>

namespace qx418 {

// The language file the program starts with: the title stored under
// [setup] language in setting.ini, or, when none is stored, "chinese" on a
// system set up for Chinese as used in mainland China and "english" anywhere
// else.
std::string ChooseLanguageName(const std::filesystem::path& settingsPath,
                               bool systemIsChinaChinese);

// <program directory>/<name>.lang. Whether the file exists is not checked: a
// missing language file only makes every text read "Not Found".
std::filesystem::path LanguageFilePath(const std::filesystem::path& programDir,
                                       const std::string& name);

// The help file of a language: its language file's path cut before the last
// "." with ".chm" appended (".chm" alone when the path has no ".").
std::string HelpFilePath(const std::string& languagePath);

} // namespace qx418
