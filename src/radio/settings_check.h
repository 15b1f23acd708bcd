#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qx418 {

class LanguageTable;

// Something wrong with setting.ini, told in the active language with the
// file's path.
struct SettingsFault {
    // The file cannot be read as text at all (UTF-16, binary): its settings
    // would silently give way to defaults, and the program's own writes
    // (port, language) would spoil the file further. The program stops as
    // it does without the file.
    bool fatal = false;
    std::string text;
};

// Checks setting.ini: that it reads as text, and that every frequency range
// it gives ([FreqRange] dataN) is the 8 hexadecimal digits of a band code;
// a range that is not would silently make new files of another band. An
// empty file is a valid one (no ranges, every default).
std::vector<SettingsFault> CheckSettingsFile(const std::filesystem::path& settings,
                                             const LanguageTable& language);

} // namespace qx418
