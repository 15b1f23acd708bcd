#pragma once

#include "text/program_dir.h"

#include <filesystem>
#include <string>
#include <vector>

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

// The language file of that name: the user's own in the program directory
// when there is one, else the installed one, so a package update brings new
// translations while a file the user made still wins. When neither exists,
// the path in the program directory (every text then reads "Not Found").
std::filesystem::path FindLanguageFile(const ProgramFolders& folders, const std::string& name);

// One language file and the name it calls itself by.
struct InstalledLanguage {
    std::filesystem::path file;
    std::string displayName; // [Face] disp, "-----" when the file has none
};

// The "*.lang" files of the program directory in the order the directory
// lists them, then those of the installed data folder that the program
// directory has no file of the same name for; a file whose display name is
// present but empty is left out.
std::vector<InstalledLanguage> FindInstalledLanguages(const std::filesystem::path& programDir,
                                                      const std::filesystem::path& dataDir = {});

// The help file of a language: its language file's path cut before the last
// "." with ".chm" appended (".chm" alone when the path has no ".").
std::string HelpFilePath(const std::string& languagePath);

// What the Help command shows for the active language file: its ".chm" when
// that exists, else the user guide guide/<language>.html (the English one
// for a language without a guide of its own) from the program directory or
// the installed data folder. When there is neither, the ".chm" path, which
// then shows nothing.
std::filesystem::path FindHelpDocument(const std::filesystem::path& languagePath,
                                       const ProgramFolders& folders);
// Every place FindHelpDocument looks, in its order, to tell the user where
// no guide was found.
std::vector<std::filesystem::path> HelpDocumentPlaces(const std::filesystem::path& languagePath,
                                                      const ProgramFolders& folders);

} // namespace qx418
