#include "text/language_table.h"

#include "platform/file_io.h"
#include "platform/ini_text.h"
#include "platform/text_encoding.h"

namespace qx418 {

namespace {

// Longest texts the lookups return, in characters (the buffer sizes of the
// lookups less their terminator).
constexpr std::size_t kStringChars = 999;
constexpr std::size_t kResourceChars = 1023;
constexpr std::size_t kShortChars = 29;
constexpr std::size_t kDisplayNameChars = 99;

// The language file decoded to UTF-8, or nothing when it cannot be read.
std::optional<std::string> LoadText(const std::filesystem::path& file) {
    auto bytes = ReadWholeFile(file);
    if (!bytes)
        return std::nullopt;
    return LinesToUtf8(StripByteOrderMark(*bytes));
}

std::optional<std::string> Find(const std::optional<std::string>& text, std::string_view section,
                                std::string_view key, std::size_t maxChars) {
    if (!text)
        return std::nullopt;
    const auto value = FindIniValue(*text, section, key);
    if (!value)
        return std::nullopt;
    return std::string(value->substr(0, Utf8PrefixOfChars(*value, maxChars)));
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

} // namespace

std::string LanguageTable::LookupString(const std::string& key) const {
    std::string text = Find(LoadText(file_), "String", key, kStringChars).value_or("Not Found");
    ReplaceAll(text, "\\n", "\n");
    ReplaceAll(text, "\\t", "\t");
    return text;
}

std::optional<std::string> LanguageTable::LookupResource(int id) const {
    auto text = Find(LoadText(file_), "Resource", std::to_string(id), kResourceChars);
    if (text && text->empty())
        return std::nullopt;
    return text;
}

std::optional<std::string> LanguageTable::ChText(int column) const {
    return Find(LoadText(file_), "ChText", "IDS_ChText" + std::to_string(column), kShortChars);
}

std::vector<std::string> LanguageTable::ReadList(const std::string& section) const {
    const auto text = LoadText(file_);
    std::vector<std::string> items;
    for (;;) {
        auto item = Find(text, section, std::to_string(items.size()), kShortChars);
        if (!item || item->empty())
            return items;
        items.push_back(std::move(*item));
    }
}

std::string LanguageTable::DisplayName() const {
    return Find(LoadText(file_), "Face", "disp", kDisplayNameChars).value_or("-----");
}

std::string LanguageTable::LocaleName() const {
    return Find(LoadText(file_), "Face", "locale", kDisplayNameChars).value_or("");
}

} // namespace qx418
