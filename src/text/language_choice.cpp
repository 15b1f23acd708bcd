#include "text/language_choice.h"

#include "platform/profile.h"

namespace qx418 {

namespace {
// The settings file keeps the language file's title in a 260-character buffer.
constexpr std::size_t kLanguageBufferSize = 260;
} // namespace

std::string ChooseLanguageName(const std::filesystem::path& settingsPath,
                               bool systemIsChinaChinese) {
    std::string name =
        ReadProfileString("setup", "language", "", kLanguageBufferSize, settingsPath);
    if (!name.empty())
        return name;
    return systemIsChinaChinese ? "chinese" : "english";
}

std::filesystem::path LanguageFilePath(const std::filesystem::path& programDir,
                                       const std::string& name) {
    return programDir / (name + ".lang");
}

std::string HelpFilePath(const std::string& languagePath) {
    const auto dot = languagePath.rfind('.');
    const std::string stem = dot == std::string::npos ? std::string() : languagePath.substr(0, dot);
    return stem + ".chm";
}

} // namespace qx418
