#include "text/language_choice.h"

#include "platform/profile.h"
#include "platform/utf8_path.h"
#include "text/language_table.h"

#include <algorithm>
#include <cctype>

namespace qx418 {

namespace fs = std::filesystem;

namespace {

// The settings file keeps the language file's title in a 260-character buffer.
constexpr std::size_t kLanguageBufferSize = 260;
// The guide shown for a language that has none of its own.
constexpr const char* kFallbackGuide = "english";

bool IsFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

bool HasLangExtension(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".lang";
}

// The listed language files of one folder, in the order the folder lists them.
void ListLanguages(const fs::path& folder, std::vector<InstalledLanguage>& languages) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error) || !HasLangExtension(it->path()))
            continue;
        std::string name = LanguageTable(it->path()).DisplayName();
        if (!name.empty())
            languages.push_back({it->path(), std::move(name)});
    }
}

} // namespace

std::string ChooseLanguageName(const fs::path& settingsPath, bool systemIsChinaChinese) {
    std::string name =
        ReadProfileString("setup", "language", "", kLanguageBufferSize, settingsPath);
    if (!name.empty())
        return name;
    return systemIsChinaChinese ? "chinese" : "english";
}

fs::path LanguageFilePath(const fs::path& programDir, const std::string& name) {
    return programDir / (name + ".lang");
}

fs::path FindLanguageFile(const ProgramFolders& folders, const std::string& name) {
    const fs::path own = LanguageFilePath(folders.programDir, name);
    if (IsFile(own) || folders.dataDir.empty())
        return own;
    const fs::path installed = LanguageFilePath(folders.dataDir, name);
    return IsFile(installed) ? installed : own;
}

std::vector<InstalledLanguage> FindInstalledLanguages(const fs::path& programDir,
                                                      const fs::path& dataDir) {
    std::vector<InstalledLanguage> languages;
    ListLanguages(programDir, languages);
    std::error_code error;
    if (dataDir.empty() || fs::equivalent(programDir, dataDir, error))
        return languages;
    std::vector<InstalledLanguage> installed;
    ListLanguages(dataDir, installed);
    for (InstalledLanguage& language : installed) {
        // The user's own file of the same name stands in for the installed
        // one, listed or not, as it does when the language is chosen.
        if (!IsFile(programDir / language.file.filename()))
            languages.push_back(std::move(language));
    }
    return languages;
}

std::string HelpFilePath(const std::string& languagePath) {
    const auto dot = languagePath.rfind('.');
    const std::string stem = dot == std::string::npos ? std::string() : languagePath.substr(0, dot);
    return stem + ".chm";
}

std::vector<fs::path> HelpDocumentPlaces(const fs::path& languagePath,
                                         const ProgramFolders& folders) {
    std::vector<fs::path> places{PathFromUtf8(HelpFilePath(languagePath.string()))};
    for (const std::string& language :
         {languagePath.stem().string(), std::string(kFallbackGuide)}) {
        for (const fs::path& folder : {folders.programDir, folders.dataDir}) {
            const fs::path guide = folder / "guide" / (language + ".html");
            // The English guide is the fallback of English too: once is enough.
            if (!folder.empty() && std::find(places.begin(), places.end(), guide) == places.end())
                places.push_back(guide);
        }
    }
    return places;
}

fs::path FindHelpDocument(const fs::path& languagePath, const ProgramFolders& folders) {
    const std::vector<fs::path> places = HelpDocumentPlaces(languagePath, folders);
    for (const fs::path& place : places) {
        if (IsFile(place))
            return place;
    }
    return places.front();
}

} // namespace qx418
