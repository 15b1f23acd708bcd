#include "text/language_table.h"

#include "platform/file_io.h"
#include "platform/ini_text.h"
#include "platform/text_encoding.h"
#include "text/text_format.h"

#include <chrono>
#include <mutex>
#include <set>
#include <string_view>
#include <unordered_map>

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

std::string IndexKey(std::string_view section, std::string_view key) {
    return ToLowerAscii(section) + '\0' + ToLowerAscii(key);
}

} // namespace

// The decoded file with every value it holds indexed by section and key, so
// that a lookup does not walk the file. The index follows the profile rules
// of FindIniValue: names without regard to case, only the first section of a
// name and the first key of a name in it count, keys before the first
// section header belong to no section, and quoted values lose their quotes.
struct LanguageTable::Entries {
    explicit Entries(std::string decoded) : text(std::move(decoded)) {
        std::set<std::string> sections;
        bool counted = false; // in the first section of its name
        std::string section;
        IniLines lines(StripByteOrderMark(text));
        for (IniLine line; lines.Next(line);) {
            if (line.kind == IniLine::Section) {
                section = ToLowerAscii(line.name);
                counted = sections.insert(section).second;
            } else if (line.kind == IniLine::Key && counted) {
                values.emplace(section + '\0' + ToLowerAscii(line.name), Unquote(line.value));
            }
        }
    }

    Entries(const Entries&) = delete;
    Entries& operator=(const Entries&) = delete;

    std::string text;
    std::unordered_map<std::string, std::string_view> values; // views into text
};

namespace {

std::optional<std::string> Find(const std::shared_ptr<const LanguageTable::Entries>& entries,
                                std::string_view section, std::string_view key,
                                std::size_t maxChars) {
    if (!entries)
        return std::nullopt;
    const auto found = entries->values.find(IndexKey(section, key));
    if (found == entries->values.end())
        return std::nullopt;
    const std::string_view value = found->second;
    return std::string(value.substr(0, Utf8PrefixOfChars(value, maxChars)));
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

} // namespace

struct LanguageTable::Cache {
    std::mutex mutex;
    std::filesystem::path file;
    FileStamp stamp;
    bool settled = false; // read when its last change was already old
    std::shared_ptr<const Entries> entries;
};

LanguageTable::LanguageTable() : cache_(std::make_shared<Cache>()) {}

LanguageTable::LanguageTable(std::filesystem::path file)
    : file_(std::move(file)), cache_(std::make_shared<Cache>()) {}

// The stamp is taken before the file is read: a change made while it is read
// leaves a newer stamp behind, so the next lookup reads it again. The system
// keeps file times in steps of a few milliseconds, so two writes of the same
// size into the same file can leave the same stamp; a file changed less than
// kSettleNs before it was read is therefore read again at the next lookup,
// until a read finds it settled.
std::shared_ptr<const LanguageTable::Entries> LanguageTable::Text() const {
    constexpr std::int64_t kSettleNs = 2'000'000'000;
    const std::optional<FileStamp> stamp = StampOf(file_);
    if (!stamp)
        return nullptr;
    std::lock_guard lock(cache_->mutex);
    if (!cache_->entries || !cache_->settled || cache_->file != file_ || cache_->stamp != *stamp) {
        std::optional<std::string> text = LoadText(file_);
        if (!text)
            return nullptr;
        const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
        cache_->file = file_;
        cache_->stamp = *stamp;
        cache_->settled = now - stamp->modifiedNs >= kSettleNs;
        cache_->entries = std::make_shared<const Entries>(std::move(*text));
    }
    return cache_->entries;
}

std::string LanguageTable::LookupString(const std::string& key) const {
    std::string text = Find(Text(), "String", key, kStringChars).value_or("Not Found");
    ReplaceAll(text, "\\n", "\n");
    ReplaceAll(text, "\\t", "\t");
    return text;
}

std::optional<std::string> LanguageTable::LookupResource(int id) const {
    auto text = Find(Text(), "Resource", std::to_string(id), kResourceChars);
    if (text && text->empty())
        return std::nullopt;
    return text;
}

std::optional<std::string> LanguageTable::ChText(int column) const {
    return Find(Text(), "ChText", "IDS_ChText" + std::to_string(column), kShortChars);
}

std::vector<std::string> LanguageTable::ReadList(const std::string& section) const {
    const auto text = Text();
    std::vector<std::string> items;
    for (;;) {
        auto item = Find(text, section, std::to_string(items.size()), kShortChars);
        if (!item || item->empty())
            return items;
        items.push_back(std::move(*item));
    }
}

std::string LanguageTable::DisplayName() const {
    return Find(Text(), "Face", "disp", kDisplayNameChars).value_or("-----");
}

std::string LanguageTable::LocaleName() const {
    return Find(Text(), "Face", "locale", kDisplayNameChars).value_or("");
}

} // namespace qx418
